/*
 * Compares the cells and the callable-time block with exact text, in plain and in colour form. A
 * case fills the ScreenState of a CapturedScreen, takes a view of it and calls the function under
 * test; figures such as tax and discounts are derived on the way, so the expected numbers cover
 * them too. Expected text goes through screenText, which lets it write the escape character as ^[
 * and line ends as a bare newline. Cases that set no budget or tax rate rely on the defaults of
 * 5000 yen and 3%.
 */
#include "monitor/screen/budget_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "monitor/screen/screen_test_support.h"

namespace yrn {

using namespace common;

namespace {

// A period of March 1994, today the 10th: 21 days left, 10 elapsed.
void marchPeriod(ScreenState& m) {
  m.calendar = {{1994, 3, 1}, {1994, 3, 31}};
}
constexpr Date kMarch10{1994, 3, 10};

}  // namespace

TEST(BudgetCells, PlainAndColourForms) {
  // One cell in both forms: `state` changes a fresh screen before the view is taken, and `what`
  // names the case in a failure message.
  struct Case {
    const char* what;
    std::function<void(ScreenState&)> state;
    std::function<std::string(const StatusView&)> cell;
    const char* plain;
    const char* colour;
  };
  // An initializer_list does not own its elements, but the array behind one initialised from
  // braces lasts as long as the list, so the loop below may read it. For the pair around the
  // budget, the 3% tax is cut to whole yen: 4854 gives 145 and 4999, 4855 gives 145 and 5000.
  const std::initializer_list<Case> cases = {
      {"access count", [](ScreenState& m) { m.totals.accessCount = 42; },
       accessCountCell, " 全アクセス 回 数 :         ４２回",
       " 全アクセス 回 数 :         ４２回"},
      {"budget", [](ScreenState& m) { m.settings.budget = 8000; }, budgetCell,
       "１ｶ月当りの目標額 :        8000 円",
       "１ｶ月当りの目標額 :^[32m        8000 ^[0m円"},
      {"base charge", [](ScreenState& m) { m.settings.baseCharge = 500; },
       baseChargeCell, "  基　本　料　金  :       ５００円",
       "  基　本　料　金  :^[32m       ５００^[0m円"},
      {"tax", [](ScreenState& m) { m.totals.total = 5320; }, taxCell,
       " 消　費　税　額   :         159 円",
       " 消　費　税　額   :^[33m         159^[0m 円"},
      {"total under budget", [](ScreenState& m) { m.totals.total = 4854; },
       totalCell, "  利　用　総　額  :     ４９９９円",
       "  利　用　総　額  :^[36m     ４９９９^[0m円"},
      // Reaching the budget exactly counts as over.
      {"total at budget", [](ScreenState& m) { m.totals.total = 4855; },
       totalCell, "  利　用　総　額  :▲   ５０００円",
       "  利　用　総　額  :^[37;41m     ５０００円^[0m"},
      // Seven digits do not fit in full width: ASCII digits.
      {"7-digit total",
       [](ScreenState& m) {
         // The budget has to be above the total, or the cell would take the warning form instead
         // of the plain seven digits.
         m.settings.budget = 9000000;
         m.settings.taxRate = 0;
         m.totals.total = 1234567;
       },
       totalCell, "  利　用　総　額  :      1234567円",
       "  利　用　総　額  :^[36m      1234567^[0m円"},
      {"7-digit total over",
       [](ScreenState& m) {
         // Without tax the digits stay as set, and the default budget is far exceeded. Seven
         // digits are ASCII in both forms, as neither 11 nor 13 columns hold them in full width.
         m.settings.taxRate = 0;
         m.totals.total = 1234567;
       },
       totalCell, "  利　用　総　額  :▲    1234567円",
       "  利　用　総　額  :^[37;41m      1234567円^[0m"},
      // Six digits are full width in 13 columns, but not after the ▲.
      {"6-digit total over",
       [](ScreenState& m) {
         m.settings.taxRate = 0;
         m.totals.total = 123456;
       },
       totalCell, "  利　用　総　額  :▲     123456円",
       "  利　用　総　額  :^[37;41m １２３４５６円^[0m"},
      {"tomorrow's limit", [](ScreenState& m) { m.totals.tomorrowLimit = 252; },
       tomorrowLimitCell, "明日の 利用限度額 :         252 円",
       "明日の 利用限度額 :^[35m         252 ^[0m円"},
      {"tomorrow's limit 0", [](ScreenState& m) { m.totals.tomorrowLimit = 0; },
       tomorrowLimitCell, "明日の 利用限度額 :           0 円",
       "明日の 利用限度額 :^[35m           0 ^[0m円"},
      {"negative tomorrow's limit",
       [](ScreenState& m) { m.totals.tomorrowLimit = -37; }, tomorrowLimitCell,
       "明日の 利用限度額 :▲         0 円",
       "明日の 利用限度額 :^[37;41m           0 円^[0m"},
      {"forecast",
       [](ScreenState& m) {
         // The forecast depends on the days elapsed and left, so this is the one case that sets
         // the calendar.
         marchPeriod(m);
         m.totals.total = 1000;
       },
       forecastCell,
       // 1000 + 1000 / 10 × 21 = 3100, with tax 3193, up to 3200.
       "今月の 利用予想額 :        3200 円",
       "今月の 利用予想額 :^[33m        3200 ^[0m円"},
      // No course subscribed: the 2000 course, 2350 in its hours saves 302.
      {"TeleJozu total",
       [](ScreenState& m) {
         // 5320 - 302 is 5018, and 150 tax makes 5168, which a budget of 8000 keeps out of the
         // warning form.
         m.settings.budget = 8000;
         m.totals.total = 5320;
         m.totals.bands[kTeleJozuBand].amount = 2350;
       },
       teleJozuTotalCell, " TJを含む利用総額 :     ５１６８円",
       " TJを含む利用総額 :^[36m     ５１６８^[0m円"},
      {"TeleJozu total over",
       [](ScreenState& m) {
         // The budget equals the discounted total, so this cell follows the same rule as the plain
         // total: reaching it is over.
         m.settings.budget = 5168;
         m.totals.total = 5320;
         m.totals.bands[kTeleJozuBand].amount = 2350;
       },
       teleJozuTotalCell, " TJを含む利用総額 :▲   ５１６８円",
       " TJを含む利用総額 :^[37;41m     ５１６８円^[0m"},
      {"TeleJozu tax",
       [](ScreenState& m) {
         // The tax is taken after the discount: 3% of 5018 is 150, against 159 on the full 5320.
         m.totals.total = 5320;
         m.totals.bands[kTeleJozuBand].amount = 2350;
       },
       teleJozuTaxCell, " TJを含む消費税額 :         150 円",
       " TJを含む消費税額 :^[31m         150^[0m 円"},
      // TeleWise 10 on 4820 yen costs 68 more than it saves.
      {"TeleWise total",
       [](ScreenState& m) {
         // A plan that does not pay raises the total: 10% of 4820 is 482 against a fee of 550, so
         // 5320 becomes 5388, and with 161 tax 5549.
         m.settings.budget = 8000;
         m.totals.total = 5320;
         m.totals.teleWiseAmount = 4820;
       },
       teleWiseTotalCell, " TWを含む利用総額 :     ５５４９円",
       " TWを含む利用総額 :^[36m     ５５４９^[0m円"},
      {"TeleWise 15 tax",
       [](ScreenState& m) {
         // 15% of 20000 is 3000, less the fee of 1550 leaves the 1450 saved.
         m.settings.teleWisePlan = "15";
         m.totals.total = 25000;
         m.totals.teleWiseAmount = 20000;
       },
       // 25000 − 1450 = 23550, tax 706.
       teleWiseTaxCell, " TWを含む消費税額 :         706 円",
       " TWを含む消費税額 :^[31m         706^[0m 円"},
      {"today's limit", [](ScreenState& m) { m.totals.todayLimit = 397; },
       todayLimitCell, " 本日の利用限度額 :       ３９７円",
       " 本日の利用限度額 :^[33m       ３９７^[0m円"},
      {"negative today's limit",
       [](ScreenState& m) { m.totals.todayLimit = -120; }, todayLimitCell,
       " 本日の利用限度額 :▲         ０円",
       " 本日の利用限度額 :^[37;41m           ０円^[0m"},
      // Equal to today's limit is not over.
      {"today's usage at the limit",
       [](ScreenState& m) {
         // 200 yen with 6 tax is exactly the limit of 206. The next case lowers the limit by one
         // yen, and the same usage warns.
         m.totals.todayLimit = 206;
         m.totals.today = 200;
       },
       todayUsageCell, "本 日 の 利 用 額 :       ２０６円",
       "本 日 の 利 用 額 :^[31m       ２０６^[0m円"},
      {"today's usage over",
       [](ScreenState& m) {
         m.totals.todayLimit = 205;
         m.totals.today = 200;
       },
       todayUsageCell, "本 日 の 利 用 額 :▲     ２０６円",
       "本 日 の 利 用 額 :^[37;41m       ２０６円^[0m"},
  };
  for (const Case& c : cases) {
    for (bool colour : {false, true}) {
      CapturedScreen cm;
      c.state(cm.m);
      // Set after the case's own state, so each case runs once in either form.
      cm.m.settings.escDisplay = colour;
      const std::string want = screenText(colour ? c.colour : c.plain);
      EXPECT_EQ(c.cell(cm.view(kMarch10)), want) << c.what << (colour ? " colour" : "");
    }
    // Only the plain text can be measured this way: the colour form has escape sequences that take
    // bytes but no columns. One byte must stand for one column here too.
    EXPECT_EQ(std::string(c.plain).size(), 34u) << c.what;
  }
}

TEST(CallableTimeBlock, ShowsTheMomentTheBandsAndWhatIsLeft) {
  CapturedScreen cm;
  ScreenState& m = cm.m;
  m.callable.dayClass = '0';
  m.callable.timeBand = '0';
  m.callable.teleJozuHours = '0';
  // All ten values differ, so a band printed in the wrong place shows up. The first and last
  // exceed an hour and bring out the hours field: 7020 is 1:57:00 and 3725 is 1:02:05.
  m.callable.seconds = {7020, 540, 270, 180, 135, 108, 90, 72, 54, 3725};
  m.totals.todayLimit = 1234;
  m.totals.today = 1166;  // 1200 with tax: 34 left, shown as 30
  writeCallableTimeBlock(cm.pager, cm.view());
  // The whole output is compared, so an additional line or a missing line end fails as well.
  EXPECT_EQ(cm.out,
            screenText(" 現在の通話可能時間 : [平日料金適用日] [昼間料金]\n"
                       " 区域内[  1:57:00 ]  30km[     3:00 ]   80km[     "
                       "1:30 ]   160km[     0:54 ]\n"
                       "   隣接[     9:00 ]  40km[     2:15 ]  100km[     "
                       "1:12 ] 越160km[  1:02:05 ]\n"
                       "   20km[     4:30 ]  60km[     1:48 ]【 残 り "
                       "使用可能料金 :         ３０円】\n"));
}

TEST(CallableTimeBlock, MomentTagsAndTheRemainingBudget) {
  struct Case {
    char dayClass, timeBand, teleJozuHours;
    int32_t today;  // before tax; today's limit is 1234
    bool colour;
    const char* first;
    const char* remaining;
  };
  // 1166 yen leaves 34, cut to 30. 1204 yen is 1240 with tax, 6 above the limit, and must show 0
  // rather than a negative amount. Together the cases go through both day classes, the three time
  // bands and the TeleJozu hours on and off.
  for (const Case& c : std::initializer_list<Case>{
           {'0', '0', '0', 1166, false,
            " 現在の通話可能時間 : [平日料金適用日] [昼間料金]",
            "【 残 り 使用可能料金 :         ３０円】"},
           {'0', '1', '0', 1166, true,
            " 現在の通話可能時間 : [^[33m平日料金適用日^[0m] "
            "[^[36m夜間割引時間^[0m]",
            "【 残 り 使用可能料金 :^[36m         ３０^[0m円】"},
           {'1', '0', '1', 1204, false,
            " 現在の通話可能時間 : [週末 休日料金適用日] [昼間料金] "
            "[ﾃﾚｼﾞｮｰｽﾞ帯]",
            "【 残 り 使用可能料金 :         ▲０円】"},
           {'1', '2', '1', 1204, true,
            " 現在の通話可能時間 : [^[31m週末 休日料金適用日^[0m] "
            "[^[35m深夜早朝割引時間^[0m] [^[31mﾃﾚｼﾞｮｰｽﾞ帯^[0m]",
            "【 残 り 使用可能料金 :^[37;41m           ０円^[0m】"},
           // Any other character writes no tag; over the limit leaves 0.
           {'x', 'x', 'x', 5000, false, " 現在の通話可能時間 :",
            "【 残 り 使用可能料金 :         ▲０円】"},
       }) {
    CapturedScreen cm;
    ScreenState& m = cm.m;
    m.settings.escDisplay = c.colour;
    m.callable.dayClass = c.dayClass;
    m.callable.timeBand = c.timeBand;
    m.callable.teleJozuHours = c.teleJozuHours;
    m.totals.todayLimit = 1234;
    m.totals.today = c.today;
    writeCallableTimeBlock(cm.pager, cm.view());
    // The line end belongs to the comparison, so a tag too many after the expected ones is
    // noticed.
    const std::string want_first = screenText(c.first) + "\r\n";
    EXPECT_EQ(cm.out.substr(0, want_first.size()), want_first) << c.first;
    const std::string want_end = screenText(c.remaining) + "\r\n";
    // Without this check the subtraction below would wrap around on a short output, and substr
    // would throw instead of reporting a failure.
    ASSERT_GE(cm.out.size(), want_end.size());
    EXPECT_EQ(cm.out.substr(cm.out.size() - want_end.size()), want_end)
        << c.remaining;
  }
}

}  // namespace yrn
