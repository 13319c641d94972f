/*
 * Checks the month table line by line, and its percentage bar on its own at the edge values. A
 * helper builds a period from a few figures and lets finishPeriodTotals complete it, so the
 * expected text covers the accounting as well as the layout. The settings must be filled in before
 * the helper is called, because it reads them while building the period.
 */
#include "monitor/screen/months_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "monitor/accounting/accounting_pass.h"
#include "monitor/screen/screen_test_support.h"
#include "tests/support/program_runner.h"

namespace yrn {

using namespace common;

namespace {

PeriodTotals period(Date start, Date end, uint16_t calls, int32_t charges, int32_t teleJozu,
                    const Settings& s) {
  PeriodTotals p{{start, end}, MonthTotals{}};
  p.totals.accessCount = calls;
  // The same charges go into the ordinary total and the TeleWise amount below, while teleJozu is a
  // separate figure for that band alone.
  p.totals.beforeToday = charges;
  p.totals.bands[kTeleJozuBand].amount = teleJozu;
  p.totals.teleWiseAmount = charges;
  // Comes after the fields are filled. The expected totals contain the base charge, which nothing
  // in this helper adds by hand.
  finishPeriodTotals(s, p.totals);
  return p;
}

}  // namespace

TEST(MonthsTable, OneLineAPeriodOldestFirst) {
  CapturedScreen cm;
  Settings& s = cm.m.settings;
  s.budget = 8000;
  s.baseCharge = 1000;
  s.teleJozuPlan = "2000";
  const std::vector<PeriodTotals> periods = {
      period({1993, 12, 21}, {1994, 1, 20}, 12, 2000, 1500, s),
      period({1994, 1, 21}, {1994, 2, 20}, 1234, 9000, 6000, s)};
  showMonthsTable(cm.pager, s, periods);
  // First row: 2000 + 1000 base charge is 3000, with tax 3090, which is 4910 under the budget;
  // 3090 / 8000 = 38.6 % shows as 39 and fills three columns. With TeleWise it is 2000 × 0.9 + 550
  // + 1000 = 3350, with tax 3450.
  EXPECT_EQ(cm.out, screenText(
      "\n"
      "ﾛ----------------------------------------------------------------------------ﾛ\n"
      "   ＹＲＮ 月別の利用状況 (税込)           １ｶ月当りの目標額 :    8000 円\n"
      " ----------------------------------------------------------------------------\n"
      " 計測期間        回数    総額 消費税  TJ総額  TW総額  目標差 目標額に対して\n"
      " ----------------------------------------------------------------------------\n"
      " 93.12.21～01.20   12    3090     90    3347    3450   -4910 [ 39%]:###･･･････\n"
      " 94.01.21～02.20 1234   10300    300    9888    9939   +2300 [129%]:##########\n"
      "ﾛ----------------------------------------------------------------------------ﾛ\n"))
      << readable(cm.out);
}

TEST(MonthsTable, NoPeriodSaysSo) {
  CapturedScreen cm;
  showMonthsTable(cm.pager, cm.m.settings, {});
  EXPECT_NE(cm.out.find("\r\n   料金FILEに通話の記録がありません\r\nﾛ---"), std::string::npos)
      << readable(cm.out);
}

TEST(BudgetBar, TenColumnsOfTenPercentInTheScreensStyles) {
  struct Case { int64_t amount, budget; BarStyle style; const char* bar; };
  // The cases sit at the edges: 790 / 8000 = 9.9 % shows as 10 and fills a column, a budget of 0
  // gives 0 %, and -1 % leaves the bar empty. At 1000 % the digits wrap to 000 but the bar stays
  // full.
  for (const Case& c : std::initializer_list<Case>{
           {0, 8000, kBarPlain, "[  0%]:･･････････"},
           {790, 8000, kBarPlain, "[ 10%]:#･････････"},
           {7960, 8000, kBarPlain, "[ 99%]:#########･"},  // just below 100 stays 99
           {8000, 8000, kBarPlain, "[100%]:##########"},
           {80000, 8000, kBarPlain, "[000%]:##########"},  // the last three digits, as the screen
           {100, 0, kBarPlain, "[  0%]:･･････････"},
           {-100, 8000, kBarPlain, "[ -1%]:･･････････"},
           {2400, 8000, kBarColour, "[ 30%]:^[30;46m   ^[30;44m･･･････^[0m"},
           {2400, 8000, kBarMono, "[ 30%]:^[30;46m###^[30;44m･･･････^[0m"},
           {8000, 8000, kBarColour, "[100%]:^[30;46m          ^[0m"}}) {
    EXPECT_EQ(budgetBar(usageRatio(c.amount, c.budget), c.style), screenText(c.bar))
        << c.amount << " " << c.style;
  }
}

TEST(MonthsTable, TheLinesFitTheScreenAndTheWarningIsColoured) {
  CapturedScreen cm;
  Settings& s = cm.m.settings;
  s.escDisplay = true;
  s.budget = 100;
  // 65535 is the largest call count a uint16_t holds. The charges with tax come to 10299998, which
  // against a budget of 100 is 10299998 %, so the digits 998 remain.
  showMonthsTable(cm.pager, s, {period({1994, 3, 1}, {1994, 3, 31}, 65535, 9999999, 0, s)});
  // Numbers too long for their columns still stand apart.
  EXPECT_NE(cm.out.find(screenText(
                " 94.03.01～03.31 65535 10299998 299999 10301801 9270565 ^[37;41m+10299898^[0m "
                "[998%]:^[30;46m          ^[0m\n")),
            std::string::npos)
      << readable(cm.out);
  // The length is measured on a screen without colour, since escape sequences take bytes but no
  // columns.
  CapturedScreen plain;
  plain.m.settings.budget = 99999;
  showMonthsTable(plain.pager, plain.m.settings,
                  {period({1994, 3, 1}, {1994, 3, 31}, 9999, 999999, 0, plain.m.settings)});
  size_t start = 0;
  // Steps from one line end to the next; the + 2 passes over the CR and LF, so neither counts
  // towards the 78.
  for (size_t end = plain.out.find("\r\n"); end != std::string::npos;
       start = end + 2, end = plain.out.find("\r\n", start)) {
    EXPECT_LE(end - start, 78u) << readable(plain.out.substr(start, end - start));
  }
}

}  // namespace yrn
