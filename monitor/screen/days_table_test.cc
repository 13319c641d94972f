/*
 * Compares the day table's text with figures worked out by hand for the first four days of one
 * period. The helper supplies the totals, periodDays turns them into day figures under the given
 * settings, and showDaysTable prints those to a captured screen. A change of the budget between
 * runs moves the share column, and with it the sign and the colour of the difference.
 */
#include "monitor/screen/days_table.h"

#include <gtest/gtest.h>

#include <string>

#include "monitor/screen/screen_test_support.h"
#include "tests/support/program_runner.h"

namespace yrn {

using namespace common;

namespace {

// 1 to 31 March 1994, budget 3100, base charge 500, tax 3 %: calls on the
// 1st and the 3rd (one free call); today the 4th.
PeriodDays march(const Settings& s) {
  MonthTotals t;
  t.dayAmounts[0] = 400;
  t.dayCalls[0] = 3;
  t.dayCalls[2] = 1;
  // The 500 of the base charge and the 400 of the 1st, entered by hand, so it stays 900 whatever
  // baseCharge the settings hold.
  t.total = 900;
  return periodDays(s, t, {{1994, 3, 1}, {1994, 3, 31}}, {1994, 3, 4});
}

}  // namespace

TEST(DaysTable, TheBaseChargeFirstThenEachDayUpToToday) {
  CapturedScreen cm;
  Settings& s = cm.m.settings;
  s.budget = 3100;
  s.baseCharge = 500;
  showDaysTable(cm.pager, s, march(s));
  // Tax turns 500 into 515 and 900 into 927. The budget's share grows by 3100 / 31 = 100 a day, so
  // the 1st is 927 - 100 = 827 above it.
  EXPECT_EQ(cm.out, screenText(
      "\n"
      "ﾛ----------------------------------------------------------------------------ﾛ\n"
      "   ＹＲＮ 日別の利用状況                  94.03.01～94.03.31\n"
      " ----------------------------------------------------------------------------\n"
      "   日付          回数   利用額 累計(税込)   目標按分    按分差\n"
      " ----------------------------------------------------------------------------\n"
      "   基本料金                500        515\n"
      "   94.03.01(火)     3      400        927        100      +827\n"
      "   94.03.02(水)     0        0        927        200      +727\n"
      "   94.03.03(木)     1        0        927        300      +627\n"
      "   94.03.04(金)     0        0        927        400      +527 本日\n"
      "ﾛ----------------------------------------------------------------------------ﾛ\n"))
      << readable(cm.out);
}

TEST(DaysTable, InColourTodayIsHighlightedAndATotalAboveTheShareIsAWarning) {
  CapturedScreen cm;
  Settings& s = cm.m.settings;
  s.escDisplay = true;
  s.budget = 31000;
  showDaysTable(cm.pager, s, march(s));
  // A share of 31000 / 31 = 1000 a day puts the 1st at 927 - 1000 = -73, which takes no warning
  // colour.
  EXPECT_NE(cm.out.find(screenText("\n   94.03.01(火)     3      400        927       1000       -73\n")),
            std::string::npos)
      << readable(cm.out);
  EXPECT_NE(cm.out.find(screenText("\n   ^[30;47m94.03.04(金)^[0m     0        0        927"
                                   "       4000     -3073 本日\n")),
            std::string::npos)
      << readable(cm.out);
  // 100 / 31 gives a share of 3 on the 1st, so the total is 927 - 3 = 924 above it.
  s.budget = 100;
  CapturedScreen over;
  over.m.settings = s;
  showDaysTable(over.pager, s, march(s));
  EXPECT_NE(over.out.find(screenText("        3 ^[37;41m     +924^[0m\n")), std::string::npos)
      << readable(over.out);
}

}  // namespace yrn
