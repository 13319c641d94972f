/*
 * Checks the rows of both plan tables against bills worked out by hand. Each test fills in a
 * calendar, the charges and the table selection, takes a view for a given day and compares the
 * captured text. Most of the tests use the last day of the period, where the forecast adds no
 * further days; two use a day in the middle to test the scaling to the month end.
 */
#include "monitor/screen/plan_tables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "monitor/screen/screen_test_support.h"

namespace yrn {

using namespace common;

namespace {

// The last day of March 1994: no day left, so a month-end amount is the
// amount itself rounded up to ten yen.
constexpr Date kLastDay{1994, 3, 31};

// Hands back the same object, so that a test can set a further field in the same expression. It
// sets only the period; today is passed separately to view().
CapturedScreen& onLastDay(CapturedScreen& cm) {
  cm.m.calendar = {{1994, 3, 1}, {1994, 3, 31}};
  return cm;
}

// The table's lines after its heads.
std::string rowsOf(const std::string& out, int heads) {
  // Skips 2 lines for TeleJozu, the total and the heads, and 1 for TeleWise. The text must hold at
  // least that many line ends.
  size_t at = 0;
  for (int i = 0; i < heads; ++i) at = out.find("\r\n", at) + 2;
  return out.substr(at);
}

}  // namespace

TEST(TeleJozuTable, RowsOfThe2000Course) {
  struct Case { int32_t amount; const char* row; };
  // The fee of 1750 covers 2000 yen of calls, so the first part ends at 250; calls above that earn
  // 15 %, at most 150. At 2500 this gives 250 + 75 = 325 off and a bill of 2175. At 3500 both
  // parts are at their maximum, and 400 off leaves 3100.
  for (const Case& c : std::initializer_list<Case>{
           {0, " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][ -1750円][     0円][ -1750円]"
               "[+ 1750円][+ 1750円]"},
           {2000, " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][o  250円][     0円][   250円]"
                  "[+ 1750円][+ 1750円]"},
           {2500, " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][o  250円][    75円][   325円]"
                  "[  2175円][  2175円]"},
           {3500, " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][o  250円][o  150円][o  400円]"
                  "[  3100円][  3100円]"},
       }) {
    CapturedScreen cm;
    onLastDay(cm).m.totals.bands[kTeleJozuBand].amount = c.amount;
    cm.m.settings.teleJozuPlan = "2000";
    cm.m.settings.teleJozuTables = {true, false, false, false};
    writeTeleJozuTable(cm.pager, cm.view(kLastDay));
    EXPECT_EQ(rowsOf(cm.out, 2), screenText(c.row) + "\r\n") << c.amount;
    // The size counts bytes and equals the columns only where 円 takes two bytes and a half-width
    // kana one: 16 for mark and label, then six columns of 10.
    EXPECT_EQ(std::string(c.row).size(), 76u);
  }
}

TEST(TeleJozuTable, NothingInTheHoursShowsEveryCourseInRed) {
  CapturedScreen cm;
  onLastDay(cm).m.settings.escDisplay = true;
  // All four courses are selected but no plan is set, so the expected rows carry no " * ". The 15
  // % part is 0 and stays plain, while the negative discounts turn red.
  cm.m.settings.teleJozuTables = {true, true, true, true};
  writeTeleJozuTable(cm.pager, cm.view(kLastDay));
  EXPECT_EQ(cm.out, screenText(
      "『 ﾃﾚｼﾞｮｰｽﾞ利用総額 :           0 円』\n"
      " - 加 入 種 別 -- 定額料 --TJ割引額--15％引額--割引合計--請求金額--月末予想-\n"
      "   ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][^[37;41m -1750円^[0m][     0円]"
      "[^[37;41m -1750円^[0m][^[37;41m+ 1750円^[0m][^[37;41m+ 1750円^[0m]\n"
      "   ﾃﾚｼﾞｮｰｽﾞ3000:[  2600円][^[37;41m -2600円^[0m][     0円]"
      "[^[37;41m -2600円^[0m][^[37;41m+ 2600円^[0m][^[37;41m+ 2600円^[0m]\n"
      "   ﾃﾚｼﾞｮｰｽﾞ5000:[  4300円][^[37;41m -4300円^[0m][     0円]"
      "[^[37;41m -4300円^[0m][^[37;41m+ 4300円^[0m][^[37;41m+ 4300円^[0m]\n"
      "   ﾃﾚｼﾞｮｰｽﾞ8000:[  6850円][^[37;41m -6850円^[0m][     0円]"
      "[^[37;41m -6850円^[0m][^[37;41m+ 6850円^[0m][^[37;41m+ 6850円^[0m]\n"));
}

TEST(TeleJozuTable, The8000CourseIsNeverCapped) {
  CapturedScreen cm;
  onLastDay(cm).m.totals.bands[kTeleJozuBand].amount = 20000;
  cm.m.settings.teleJozuPlan = "8000";
  cm.m.settings.teleJozuTables = {false, false, false, true};
  writeTeleJozuTable(cm.pager, cm.view(kLastDay));
  // The block is 6850 + 1150 = 8000 yen, and 15 % of the other 12000 is 1800, shown without the
  // mark. Together 2950 off 20000 leaves 17050.
  EXPECT_EQ(rowsOf(cm.out, 2),
            screenText(" * ﾃﾚｼﾞｮｰｽﾞ8000:[  6850円][o 1150円][  1800円]"
                       "[  2950円][ 17050円][ 17050円]\n"));
}

TEST(TeleJozuTable, TheForecastColumnScalesToTheMonthEnd) {
  CapturedScreen cm;
  // 21 February to 20 March 1994, today 10 March: 18 days gone, 10 left.
  cm.m.calendar = {{1994, 2, 21}, {1994, 3, 20}};
  // Today's 1500 is 250 below the fee, so the bill is the fee with its plus sign. At the month end
  // 340 of the 2340 lie above the block of 2000 and earn 51, which leaves 2340 - 250 - 51 = 2039.
  cm.m.totals.bands[kTeleJozuBand].amount = 1500;
  cm.m.settings.teleJozuTables = {true, false, false, false};
  writeTeleJozuTable(cm.pager, cm.view({1994, 3, 10}));
  // 1500 + 1500 / 18 × 10 = 2333, up to 2340: 590 above the fee.
  EXPECT_EQ(rowsOf(cm.out, 2),
            screenText("   ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][  -250円][     0円]"
                       "[  -250円][+ 1750円][  2039円]\n"));
}

TEST(TeleWiseTable, NoChargesMakeBothPlansCostTheirFee) {
  struct Case { bool colour; const char* plan; const char* rows; };
  // With no charges each plan loses its whole fee, and its forecast exceeds the 0 yen without a
  // plan. That shows as a plus sign without colour, and as red without the plus in colour.
  for (const Case& c : std::initializer_list<Case>{
           {false, "10",
            " * テレワイズ10:[   550円][     0円][     0円][  -550円][   550円]"
            "[+  550円]\n"
            "   テレワイズ15:[  1550円][     0円][     0円][ -1550円][  1550円]"
            "[+ 1550円]\n"},
           {true, "15",
            "   テレワイズ10:[   550円][     0円][     0円][^[37;41m  -550円^[0m]"
            "[   550円][^[37;41m   550円^[0m]\n"
            " * テレワイズ15:[  1550円][     0円][     0円][^[37;41m -1550円^[0m]"
            "[  1550円][^[37;41m  1550円^[0m]\n"},
           // No plan configured: no row is marked.
           {false, "",
            "   テレワイズ10:[   550円][     0円][     0円][  -550円][   550円]"
            "[+  550円]\n"
            "   テレワイズ15:[  1550円][     0円][     0円][ -1550円][  1550円]"
            "[+ 1550円]\n"},
       }) {
    CapturedScreen cm;
    onLastDay(cm).m.settings.escDisplay = c.colour;
    cm.m.settings.teleWisePlan = c.plan;
    cm.m.settings.teleWiseTables = {true, true};
    writeTeleWiseTable(cm.pager, cm.view(kLastDay));
    EXPECT_EQ(cm.out, screenText(
        " - 加 入 種 別 -- 定額料 -- 利用額 --月末通予--TW割引額--請求金額--月末割予-\n") +
        screenText(c.rows)) << c.plan;
  }
}

TEST(TeleWiseTable, Plan10RoundsItsFiguresPlan15OnlyItsForecast) {
  CapturedScreen cm;
  cm.m.calendar = {{1994, 2, 21}, {1994, 3, 20}};
  // Plan 15 now: 4820 × 0.85 = 4097, + 1550 = 5647, shown to the yen with a loss of 827. The test
  // sets no plan, and the expected rows mark plan 10, the one in the settings by default.
  cm.m.totals.teleWiseAmount = 4820;
  cm.m.settings.teleWiseTables = {true, true};
  writeTeleWiseTable(cm.pager, cm.view({1994, 3, 10}));
  // Month end: 4820 + 4820 / 18 × 10 = 7497, up to 7500. Plan 10 now:
  // 4338 + 550 = 4888, a loss of 68 (shown -60) and a bill of 4890; by the
  // month end 6748 + 550 = 7298 (shown 7300); plan 15: 6373 + 1550 = 7923,
  // up to 7930, more than 7500 without a plan.
  EXPECT_EQ(rowsOf(cm.out, 1),
            screenText(" * テレワイズ10:[   550円][  4820円][  7500円][   -60円]"
                       "[  4890円][  7300円]\n"
                       "   テレワイズ15:[  1550円][  4820円][  7500円][  -827円]"
                       "[  5647円][+ 7930円]\n"));
}

TEST(TeleWiseTable, ASmallLossOfPlan10StaysALoss) {
  // 5450 × 0.9 = 4905, + 550 = 5455: plan 10 loses 5 yen, shown as 0 up
  // to ten yen (still red), never as a saving.
  CapturedScreen cm;
  onLastDay(cm).m.settings.escDisplay = true;
  // The bill of 5455 goes up to 5460. With no day left the forecast is the same, and as it exceeds
  // the 5450 without a plan it is red as well.
  cm.m.totals.teleWiseAmount = 5450;
  cm.m.settings.teleWiseTables = {true, false};
  writeTeleWiseTable(cm.pager, cm.view(kLastDay));
  EXPECT_EQ(rowsOf(cm.out, 1),
            screenText(" * テレワイズ10:[   550円][  5450円][  5450円]"
                       "[^[37;41m     0円^[0m][  5460円][^[37;41m  5460円^[0m]\n"));
}

}  // namespace yrn
