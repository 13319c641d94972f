/*
 * Compares the report page and its table rows with text written out in full. The helpers take
 * settings and totals, let statusFigures derive taxes, discounts and shares, and hand the result
 * to the layout, so a wrong line can come from either step. They all report February 1993 on 5
 * March. Lengths are counted in bytes but stand for columns, so a string literal must take two
 * bytes for a full-width character and one for a half-width one.
 */
#include "monitor/report/report_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace yrn {

using namespace common;

namespace {

// The budget of 5000 lies above the 2575 yen of the whole page and below the seven-digit total, so
// the over-budget field is seen both at zero and filled.
Settings reportSettings() {
  Settings s;
  s.budget = 5000;
  s.baseCharge = 0;
  s.taxRate = 3;
  s.teleJozuPlan = "2000";
  s.teleWisePlan = "10";
  return s;
}

MonthCalendar february1993() { return MonthCalendar{{1993, 2, 1}, {1993, 2, 28}}; }

const Date kMarch5{1993, 3, 5};

// The report of February 1993, written on 5 March.
std::vector<std::string> reportOf(const Settings& s, const MonthTotals& t) {
  return monthlyReportLines(s, t, statusFigures(s, t, february1993(), kMarch5), kMarch5);
}

// The TeleJozu row of course 0..3 for `bandAmount` yen, `plan` subscribed.
std::string teleJozuRowOf(int course, const char* plan, int32_t bandAmount) {
  Settings s;
  s.teleJozuPlan = plan;
  MonthTotals t;
  // The band amount is the only total set, and the expected rows follow from it alone: fee, bonus
  // and 15% part need no monthly total.
  t.bands[kTeleJozuBand].amount = bandAmount;
  const StatusFigures f = statusFigures(s, t, february1993(), kMarch5);
  return teleJozuReportRow(kTeleJozuCourses[course], f.teleJozu[course], bandAmount);
}

// The TeleWise row of plan 0 (10) or 1 (15), `plan` subscribed.
std::string teleWiseRowOf(int row, const char* plan, int32_t amount) {
  Settings s;
  s.teleWisePlan = plan;
  MonthTotals t;
  t.teleWiseAmount = amount;
  const StatusFigures f = statusFigures(s, t, february1993(), kMarch5);
  return teleWiseReportRow(kTeleWisePlans[row], f.teleWise[row]);
}

}  // namespace

// The directory is put in front as it stands, with no separator added, so "rep/" must bring its
// own.
TEST(ReportFileName, IsTheEndYearInTheReportDirectory) {
  EXPECT_EQ(reportFileName("", 1993), "YRN_1993.LOG");
  EXPECT_EQ(reportFileName("rep/", 1994), "rep/YRN_1994.LOG");
  EXPECT_EQ(reportFileName("A:\\YRN\\", 1993), "A:\\YRN\\YRN_1993.LOG");
}

TEST(MonthlyReportLines, WholePage) {
  MonthTotals t;
  t.accessCount = 12;
  // Tax is 3% of 2500, or 75, which gives 2575. The 2000 course saves 150 on 1900 yen: 2350 plus
  // 70 tax is 2420, the half yen being dropped. TeleWise 10 takes 250 off but costs 550: 2800 plus
  // 84 is 2884.
  t.total = 2500;
  t.bands[kLateNightBand].amount = 500;
  // 500 of 2500 yen is the 20% of the first bar, and 1900 of 2500 the 76% of the second.
  t.bands[kLateNightBand].count = 2;
  t.bands[kTeleJozuBand].amount = 1900;
  t.bands[kTeleJozuBand].count = 5;
  t.teleWiseAmount = 2500;
  const std::vector<std::string> want = {
      "ﾛ---------------------------------------------------------------------------ﾛ",
      "   ＹＲＮ version 1.49d   『月間集計報告』  《計測開始日》  《計測終了日》",
      "   Presented by VELKORAN  [1993年 3月 5日]  1993年 2月 1日～1993年 2月28日",
      " ---------------------------------------------------------------------------",
      "  全アクセス 回 数 :         １２回　|　１カ月当りの目標額 :        5000 円",
      "   基　本　料　金  :           ０円  |    消　費　税　額   :          75 円",
      "   目 標 超 過 額  :           ０円　|    利　用　総　額   :     ２５７５円",
      "  TJを含む利用総額 :     ２４２０円　|   TJを含む消費税額  :          70 円",
      "  TWを含む利用総額 :     ２８８４円　|   TWを含む消費税額  :          84 円",
      " ---------------------------------------------------------------------------",
      "　深夜割引の利用率 :   ２回 [    500 円] 全体の[ 20%]:##### ･ ･ + ･ ･ ･ ･ +",
      " ﾃﾚｼﾞｮｰｽﾞ帯の利用率:   ５回 [   1900 円] 全体の[ 76%]:################･ ･ +",
      " ﾀﾞｲﾔﾙＱ２ の利用率:   ０回 [      0 円] 全体の[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +",
      "TTNet割引帯の利用率:   ０回 [      0 円] 全体の[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +",
      "ＴＴＮｅｔ の利用率:   ０回 [      0 円] 全体の[   0%] 利用時間[     0:00 ]",
      " ASCII-NET の利用率:   ０回 [      0 円] 全体の[   0%] 利用時間[     0:00 ]",
      " NiftyServeの利用率:   ０回 [      0 円] 全体の[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +",
      " その他課金の利用率:   ０回 [      0 円] 全体の[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +",
      " ---------------------------------------------------------------------------- ",
      "『テレジョーズ』- 定額料 -- 利用額 --TJ割引額--15％引額--割引合計--請求金額-",
      " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][  1900円][   150円][     0円][   150円][  1750円]",
      "   ﾃﾚｼﾞｮｰｽﾞ3000:[  2600円][  1900円][  -700円][     0円][  -700円][+ 2600円]",
      "   ﾃﾚｼﾞｮｰｽﾞ5000:[  4300円][  1900円][ -2400円][     0円][ -2400円][+ 4300円]",
      "   ﾃﾚｼﾞｮｰｽﾞ8000:[  6850円][  1900円][ -4950円][     0円][ -4950円][+ 6850円]",
      " ----------------------------------------------------------------------------",
      " - 加 入 種 別 -- 定額料 -- 利用額 ----------------------TW割引額--請求金額-",
      " * テレワイズ10:[   550円][  2500円]                    [  -300円][  2800円]",
      "   テレワイズ15:[  1550円][  2500円]                    [ -1175円][  3675円]",
      "ﾛ---------------------------------------------------------------------------ﾛ",
      "",
  };
  const std::vector<std::string> got =
      reportOf(reportSettings(), t);
  // Stops the test on a wrong line count, since the loop below indexes both lists up to the wanted
  // size.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
    EXPECT_LE(got[i].size(), 78u) << "line " << i + 1;
  }
  // The dates of line 3 stand under the headings of line 2.
  EXPECT_EQ(got[1].find("《計測開始日》"), got[2].find("1993年 2月 1日"));
  // Counted from 0: the heading and four courses of the TeleJozu table, then the heading and two
  // plans of the TeleWise table. Equal widths keep the cells below one another.
  for (size_t i : {19u, 20u, 21u, 22u, 23u, 25u, 26u, 27u}) {
    EXPECT_EQ(got[i].size(), 76u) << "line " << i + 1;
  }
}

TEST(MonthlyReportLines, NoUsageGivesZeroRatiosAndEmptyBars) {
  Settings s = reportSettings();
  s.baseCharge = 1000;
  MonthTotals t;
  // Total and base charge are both 1000, so there is no usage to take a share of, and the shares
  // must still come out as 0.
  t.total = 1000;  // only the base charge
  t.bands[kLateNightBand].amount = 0;
  // 75 seconds must show as 1:15 although no yen were charged for them.
  t.classes[kClassTtnet].seconds = 75;
  const std::vector<std::string> lines = reportOf(s, t);
  // These are the lines with a bar; 14 and 15 show a time instead and have a percentage field one
  // column wider.
  for (size_t i : {10u, 11u, 12u, 13u, 16u, 17u}) {
    EXPECT_NE(lines[i].find("[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +"), std::string::npos) << i + 1;
  }
  EXPECT_EQ(lines[14], "ＴＴＮｅｔ の利用率:   ０回 [      0 円] 全体の[   0%] 利用時間[     1:15 ]");
  EXPECT_NE(lines[15].find("[   0%]"), std::string::npos);
}

TEST(MonthlyReportLines, TotalsSwitchToAsciiDigitsFromSevenCharacters) {
  struct Case { int32_t total; const char* line7; };
  // With no tax the tax-inclusive total is the total; the budget is never
  // exceeded by 0, so the over-budget shows a full-width zero.
  for (const Case& c : std::initializer_list<Case>{
           {123456, "   目 標 超 過 額  :           ０円　|    利　用　総　額   : １２３４５６円"},
           {1234567, "   目 標 超 過 額  :      1229567円　|    利　用　総　額   :      1234567円"},
       }) {
    Settings s = reportSettings();
    s.taxRate = 0;
    // 1234567 - 5000 is 1229567, so both fields of that line have seven digits. The six-digit
    // total stays below its budget of 200000 and shows 0 over.
    s.budget = c.total == 123456 ? 200000 : 5000;
    MonthTotals t;
    t.total = c.total;
    EXPECT_EQ(reportOf(s, t)[6], c.line7);
  }
}

TEST(TeleJozuReportRow, ColumnsFollowTheCourse) {
  struct Case { int course; int32_t t; const char* want; };
  // The 2000 course gives back at most 250 yen, reached at 2000. At 2500 the next 500 yen add 15%,
  // or 75; at 3500 the part is 150, which is 15% of 1000 and not of 1500. The 8000 course shows no
  // such stop: 15% of 92000 is 13800. Six-digit usage fills its cell without widening the row.
  for (const Case& c : std::initializer_list<Case>{
           {0, 0, " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][     0円][ -1750円][     0円][ -1750円][+ 1750円]"},
           {0, 1900, " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][  1900円][   150円][     0円][   150円][  1750円]"},
           {0, 2500, " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][  2500円][   250円][    75円][   325円][  2175円]"},
           {0, 3500, " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][  3500円][   250円][   150円][   400円][  3100円]"},
           {3, 10000, "   ﾃﾚｼﾞｮｰｽﾞ8000:[  6850円][ 10000円][  1150円][   300円][  1450円][  8550円]"},
           {3, 100000, "   ﾃﾚｼﾞｮｰｽﾞ8000:[  6850円][100000円][  1150円][ 13800円][ 14950円][ 85050円]"},
           {1, 6000, "   ﾃﾚｼﾞｮｰｽﾞ3000:[  2600円][  6000円][   400円][   300円][   700円][  5300円]"},
       }) {
    const std::string row = teleJozuRowOf(c.course, "2000", c.t);
    EXPECT_EQ(row, c.want) << c.course << " " << c.t;
    EXPECT_EQ(row.size(), 76u);
  }
}

TEST(TeleJozuReportRow, MarksOnlyTheSubscribedCourse) {
  EXPECT_EQ(teleJozuRowOf(2, "5000", 0).substr(0, 3), " * ");
  EXPECT_EQ(teleJozuRowOf(0, "5000", 0).substr(0, 3), "   ");
  // With no plan subscribed, none of the four rows is marked.
  for (int course = 0; course < 4; ++course) {
    EXPECT_EQ(teleJozuRowOf(course, "", 0).substr(0, 3), "   ");
  }
}

TEST(TeleWiseReportRow, NoUsageShowsTheFeeAsTheBill) {
  // With nothing to discount, the discount is the fee with a minus sign.
  EXPECT_EQ(teleWiseRowOf(0, "10", 0),
            " * テレワイズ10:[   550円][     0円]                    [  -550円][   550円]");
  EXPECT_EQ(teleWiseRowOf(1, "10", 0),
            "   テレワイズ15:[  1550円][     0円]                    [ -1550円][  1550円]");
  EXPECT_EQ(teleWiseRowOf(1, "15", 20000).substr(0, 3), " * ");
}

}  // namespace yrn
