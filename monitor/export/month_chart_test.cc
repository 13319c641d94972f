#include "monitor/export/month_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/pager.h"
#include "platform/console.h"

namespace yrn {

using namespace common;

namespace {

// A month from 21 February to 20 March 1994 seen on 10 March.
struct Month {
  Settings settings;
  MonthTotals totals;
  StatusFigures figures;
  CallableTime callable;
  StatusView view() {
    figures = statusFigures(settings, totals, {{1994, 2, 21}, {1994, 3, 20}},
                            {1994, 3, 10});
    return {settings, totals, figures, callable};
  }
};

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace

TEST(MonthChart, DaysBarsAndTheLastPoint) {
  Month m;
  m.settings.baseCharge = 1000;
  m.settings.taxRate = 3;
  m.totals.dayAmounts[0] = 120;  // 21 February
  m.totals.dayAmounts[7] = 40;   // 28 February
  m.totals.dayAmounts[8] = 333;  // 1 March
  m.totals.dayAmounts[17] = 60;  // today
  for (size_t d : {0, 7, 8, 17}) m.totals.dayCalls[d] = 1;
  m.totals.dayCalls[3] = 2;  // 24 February: two calls of 0 yen
  m.totals.total = 1000 + 120 + 40 + 333 + 60;
  m.totals.today = 60;

  const MonthChart chart = monthChart(m.view());
  EXPECT_EQ(chart.days, 28);
  EXPECT_EQ(chart.todayOffset, 17);
  EXPECT_EQ(chart.startValue, 1030);  // the base charge with tax
  ASSERT_EQ(chart.cumulative.size(), 18u);
  EXPECT_EQ(chart.cumulative.back(), m.figures.totalWithTax);
  int days = 0;
  int32_t rise = 0;
  for (size_t d = 0; d < chart.bars.size(); ++d) {
    if (chart.hasCalls[d]) ++days;
    rise += chart.bars[d];
  }
  EXPECT_EQ(days, 5);
  EXPECT_EQ(chart.bars[3], 0);
  EXPECT_EQ(chart.startValue + rise, chart.cumulative.back());
  EXPECT_EQ(chart.forecast, m.figures.forecast);

  const std::string svg = monthChartSvg(m.view());
  EXPECT_EQ(count(svg, "class=\"bar\""), 5);
  EXPECT_EQ(count(svg, "class=\"point\""), 18);
  EXPECT_NE(svg.find("data-yen=\"" + std::to_string(m.figures.totalWithTax) + "\" cx"),
            std::string::npos);
  EXPECT_NE(svg.find("本日"), std::string::npos);
}

// The numbers of an attribute in every element of a class, in order.
std::vector<double> attributeOf(const std::string& svg, const std::string& cls,
                                const std::string& name) {
  std::vector<double> values;
  const std::string mark = "class=\"" + cls + "\"";
  for (size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + 1)) {
    const size_t end = svg.find('>', at);
    const size_t attr = svg.find(" " + name + "=\"", at);
    if (attr == std::string::npos || attr > end) continue;
    values.push_back(std::stod(svg.substr(attr + name.size() + 3)));
  }
  return values;
}

// A month of a large base charge and small days: the bars keep a scale of
// their own, labelled on the right, and are not flattened by the line's.
TEST(MonthChart, TheDayBarsHaveAnAxisOfTheirOwn) {
  Month m;
  m.settings.baseCharge = 20000;
  m.totals.dayAmounts[2] = 300;
  m.totals.dayAmounts[5] = 80;
  for (size_t d : {2, 5}) m.totals.dayCalls[d] = 1;
  m.totals.total = 20000 + 300 + 80;
  const std::string svg = monthChartSvg(m.view());
  const std::vector<double> heights = attributeOf(svg, "bar", "height");
  ASSERT_EQ(heights.size(), 2u);
  // The plot is 344 pixels high; the largest bar takes most of it.
  EXPECT_GT(heights[0], 172.0);
  EXPECT_GT(heights[0], heights[1]);
  EXPECT_NE(svg.find(">日別(円)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">累計(円)</text>"), std::string::npos);
  EXPECT_GE(count(svg, "class=\"bar-tick\""), 3);
}

TEST(MonthChart, NamesTheJapaneseFontsBeforeTheGenericOne) {
  Month m;
  const std::string svg = monthChartSvg(m.view());
  EXPECT_NE(svg.find("font-family=\"'Noto Sans CJK JP', 'IPAexGothic', 'IPAGothic', "
                     "'Hiragino Sans', 'Yu Gothic', 'Meiryo', sans-serif\""),
            std::string::npos)
      << svg.substr(0, 400);
}

TEST(MonthChart, AMonthWithoutCallsIsTheBaseChargeAlone) {
  Month m;
  m.settings.baseCharge = 500;
  m.totals.total = 500;
  const MonthChart chart = monthChart(m.view());
  EXPECT_EQ(chart.cumulative.back(), m.figures.totalWithTax);
  for (bool calls : chart.hasCalls) EXPECT_FALSE(calls);
}

TEST(MonthChart, CallsAfterTodayStillEndTheLine) {
  Month m;
  m.totals.dayAmounts[20] = 90;  // 13 March, after today
  m.totals.total = 90;
  const MonthChart chart = monthChart(m.view());
  ASSERT_EQ(chart.cumulative.size(), 21u);
  EXPECT_EQ(chart.cumulative.back(), m.figures.totalWithTax);
  // A later call of 0 yen: its day is drawn, with a bar of nothing.
  m.totals.dayCalls[22] = 1;
  const MonthChart later = monthChart(m.view());
  ASSERT_EQ(later.cumulative.size(), 23u);
  EXPECT_TRUE(later.hasCalls[22]);
  EXPECT_EQ(later.cumulative.back(), m.figures.totalWithTax);
}

TEST(WriteMonthChart, AFileThatCannotBeWrittenIsReported) {
  Month m;
  std::string out;
  Console console = captureConsole(&out);
  Pager pager{console};
  EXPECT_FALSE(writeMonthChart(pager, m.view(), "/nonexistent/dir/m.svg"));
  EXPECT_EQ(out,
            "《 グラフのFILE [/nonexistent/dir/m.svg] を書き込めませんでした 》\r\n");
}

// The expected day of the budget is marked only when the forecast reaches
// the budget before it is passed: a month within its budget draws no mark.
TEST(MonthChart, MarksTheDayTheBudgetWillBeReached) {
  Month m;
  m.settings.baseCharge = 1000;
  m.settings.taxRate = 0;
  m.totals.dayAmounts[0] = 1800;  // 21 February: 100 yen a day over 18 days
  m.totals.dayCalls[0] = 1;
  m.totals.total = 1000 + 1800;
  for (const auto& [budget, offset] : {std::pair{3300, 22}, std::pair{9000, -1},
                                       std::pair{2000, -1}}) {
    m.settings.budget = budget;
    const MonthChart chart = monthChart(m.view());
    const std::string svg = monthChartSvg(m.view());
    EXPECT_EQ(chart.crossingExpected.has_value(), offset >= 0) << budget;
    EXPECT_EQ(count(svg, "class=\"crossing\""), offset >= 0 ? 1 : 0) << budget;
    if (offset < 0) continue;
    EXPECT_EQ(chart.crossingOffset, offset);  // 15 March: 2800 + 5 × 100
    EXPECT_NE(svg.find("目標額到達予想 3月15日"), std::string::npos);
  }
}

}  // namespace yrn
