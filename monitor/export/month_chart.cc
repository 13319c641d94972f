/*
 * Draws the accounting month as an SVG picture and writes it to a file. monthChart turns the
 * status figures into values per day; monthChartSvg derives two scales from them, one for the
 * cumulative line, the forecast and the budget and one for the day bars, and appends element after
 * element to one string. The order of these appends matters, because SVG paints later elements
 * over earlier ones. writeMonthChart converts the text to UTF-8 and replaces the file.
 */
#include "monitor/export/month_chart.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/display.h"
#include "common/wrap.h"
#include "monitor/accounting/budget_crossing.h"
#include "monitor/accounting/day_figures.h"
#include "monitor/tariff/calendar.h"
#include "platform/encoding.h"
#include "platform/output_text.h"
#include "platform/written_files.h"

namespace yrn {

using namespace common;

namespace {

// Layout of the picture, in pixels; the day bars have their axis on the
// right.
constexpr double kWidth = 800, kHeight = 480;
// The margins hold the amounts of the line on the left, those of the bars on the right, and the
// dates and the legend below. They leave a plot of 644 by 344 pixels.
constexpr double kLeft = 84, kRight = 72, kTop = 64, kBottom = 72;

// The common Japanese fonts of Linux, macOS and Windows before the generic
// one, which on many systems has no Japanese glyphs at all.
constexpr const char* kFontFamily =
    "'Noto Sans CJK JP', 'IPAexGothic', 'IPAGothic', 'Hiragino Sans', "
    "'Yu Gothic', 'Meiryo', sans-serif";
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kPlotHeight = kHeight - kTop - kBottom;

std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A step of 1, 2 or 5 times a power of ten that gives about six ticks.
int64_t tickStep(int64_t span) {
  // The candidates run 1, 2, 5, 10, 20, 50 and so on, and the first with a quotient of at most 6
  // is taken. The division drops the remainder: 3300 / 500 is 6, so the step is 500, while 4321 /
  // 500 is 8 and the step becomes 1000.
  int64_t step = 1;
  for (;;) {
    for (int64_t f : {1, 2, 5}) {
      if (span / (step * f) <= 6) return step * f;
    }
    step *= 10;
  }
}

// Integer division cuts towards zero, which raises a negative value, so an inexact negative
// quotient is lowered by one: -30 with step 20 gives -1, then -2, and so -40.
int64_t floorTo(int64_t v, int64_t step) {
  const int64_t q = v / step;
  return (v % step != 0 && v < 0 ? q - 1 : q) * step;
}

// Here the positive values need the correction: 4821 with step 1000 gives 4, then 5, and so 5000.
int64_t ceilTo(int64_t v, int64_t step) {
  const int64_t q = v / step;
  return (v % step != 0 && v > 0 ? q + 1 : q) * step;
}

// Maps days and yen to pixels. x takes an edge: d is the left side of day d, d + 1 its right side
// and d + 0.5 its middle; with 28 days a day is 23 pixels wide and day 17 starts at 475. y puts
// low at the bottom and high at the top, since SVG counts downwards. high must be above low and
// days above 0, as both are divisors.
struct Scale {
  int64_t low, high, step;
  int days;
  double x(double dayEdge) const { return kLeft + dayEdge * kPlotWidth / days; }
  double y(int64_t yen) const {
    return kTop + kPlotHeight -
           static_cast<double>(yen - low) * kPlotHeight /
               static_cast<double>(high - low);
  }
};

// A scale from 0 (or below) that holds every value, with room above.
Scale scaleOf(const std::vector<int64_t>& values, int days) {
  int64_t low = 0, high = 0;
  for (int64_t v : values) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The widening keeps the divisor in Scale::y above zero. Values that are all 0 give a scale from
  // 0 to 120 in steps of 20.
  if (high - low < 100) high = low + 100;
  const int64_t step = tickStep(high - low);
  // Half a step is added before rounding up, so at least that much room stays above the highest
  // value: 4321 with step 1000 ends at 5000, but 4600 at 6000. Both ends are multiples of the
  // step, so the tick loops meet 0 and stop exactly on high.
  return {floorTo(low, step), ceilTo(high + step / 2, step), step, days};
}

// The scale of the cumulative line, the budget and the forecast.
Scale lineScaleOf(const MonthChart& c) {
  // The forecast and the budget count as values too, so their lines lie inside the plot even when
  // the spending is far below them.
  std::vector<int64_t> values = {c.startValue, c.forecast, c.budget};
  values.insert(values.end(), c.cumulative.begin(), c.cumulative.end());
  return scaleOf(values, c.days);
}

// The day bars' own scale: a few hundred yen a day would be flattened
// against the month's total.
Scale barScaleOf(const MonthChart& c) {
  return scaleOf(std::vector<int64_t>(c.bars.begin(), c.bars.end()), c.days);
}

// The words go in unescaped, so they must hold no markup characters. `extra` follows a closing
// quote directly and has to begin with a space.
std::string text(double x, double y, const std::string& anchor,
                 const std::string& words, const std::string& extra = "") {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" +
         anchor + "\"" + extra + ">" + words + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2,
                 const std::string& style) {
  return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" +
         num(x2) + "\" y2=\"" + num(y2) + "\" " + style + "/>\n";
}

std::string dateLabel(Date d) {
  return decimalText(d.month) + "月" + decimalText(d.day) + "日";
}

}  // namespace

MonthChart monthChart(const StatusView& v) {
  const PeriodDays p =
      periodDays(v.settings, v.totals, v.figures.period, v.figures.today);
  MonthChart c;
  c.days = p.periodDays;
  c.todayOffset = p.todayOffset;
  c.startValue = p.startWithTax;
  int32_t before = c.startValue;
  for (const DayFigures& day : p.days) {
    c.cumulative.push_back(day.totalWithTax);
    // A bar is the difference of two running totals with tax, not the tax on one day's amount, so
    // rounding cannot make the bars drift from the line. The difference is formed in 64 bits and
    // then brought back to 32.
    c.bars.push_back(day.hasCalls ? wrap32(int64_t{day.totalWithTax} - before) : 0);
    c.hasCalls.push_back(day.hasCalls);
    before = day.totalWithTax;
  }
  c.forecast = v.figures.forecast;
  c.budget = v.settings.budget;
  const BudgetCrossing crossing = budgetCrossing(v.settings, v.totals, v.figures, p);
  if (crossing.expected) {
    c.crossingExpected = crossing.expected;
    // The clamp keeps the mark within the days of the period, and so inside the plot.
    c.crossingOffset = std::clamp(
        daysFromStart(v.figures.period, crossing.expected->month, crossing.expected->day), 0,
        c.days - 1);
  }
  return c;
}

std::string monthChartSvg(const StatusView& v) {
  const MonthChart c = monthChart(v);
  const Scale s = lineScaleOf(c);
  const Scale b = barScaleOf(c);
  const MonthCalendar& cal = v.figures.period;
  const Date today = v.figures.today;
  const double slot = kPlotWidth / c.days;

  // The declaration says UTF-8, which becomes true only when writeMonthChart converts the text;
  // until then the labels are Shift-JIS.
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kWidth) +
      "\" height=\"" + num(kHeight) + "\" viewBox=\"0 0 " + num(kWidth) + " " +
      num(kHeight) +
      "\" font-family=\"" + kFontFamily + "\" font-size=\"12\">\n"
      "<rect x=\"0\" y=\"0\" width=\"" + num(kWidth) + "\" height=\"" +
      num(kHeight) + "\" fill=\"white\"/>\n";
  svg += text(kWidth / 2, 24, "middle",
              "今月の利用状況 " + decimalText(cal.start.year) + "年" +
                  dateLabel(dateOfPeriodDay(cal, 0)) + "～" +
                  dateLabel(dateOfPeriodDay(cal, c.days - 1)) + " (税込)",
              " font-size=\"16\" font-weight=\"bold\"");

  // Yen axis: grid lines and their amounts.
  for (int64_t v = s.low; v <= s.high; v += s.step) {
    const double y = s.y(v);
    svg += line(kLeft, y, kLeft + kPlotWidth, y,
                v == 0 ? "stroke=\"#444\"" : "stroke=\"#ddd\"");
    svg += text(kLeft - 6, y + 4, "end", decimalText(static_cast<int32_t>(v)));
  }
  svg += text(kLeft - 6, kTop - 12, "end", "累計(円)");

  // The day bars' axis, on the right, in the bars' colour.
  const double right = kLeft + kPlotWidth;
  svg += line(right, kTop, right, kTop + kPlotHeight, "stroke=\"#4a7ab8\"");
  for (int64_t v = b.low; v <= b.high; v += b.step) {
    const double y = b.y(v);
    svg += line(right, y, right + 4, y, "class=\"bar-tick\" stroke=\"#4a7ab8\"");
    svg += text(right + 6, y + 4, "start", decimalText(static_cast<int32_t>(v)),
                " fill=\"#4a7ab8\"");
  }
  svg += text(right + 6, kTop - 12, "start", "日別(円)", " fill=\"#4a7ab8\"");

  // Day axis: the day of the month under each day of the period, thinned
  // when the period is long.
  const int every = c.days > 31 ? 2 : 1;
  for (int d = 0; d < c.days; ++d) {
    const Date date = dateOfPeriodDay(cal, d);
    // The first of a month is labelled even on a day that the thinning would skip, because its
    // label carries the new month: 2/21, 22 and so on to 28, then 3/1, 2.
    if (d % every != 0 && date.day != 1) continue;
    const std::string label =
        (d == 0 || date.day == 1) ? decimalText(date.month) + "/" +
                                        decimalText(date.day)
                                  : decimalText(date.day);
    svg += text(s.x(d + 0.5), kTop + kPlotHeight + 16, "middle", label,
                " font-size=\"10\"");
  }
  svg += text(kLeft + kPlotWidth / 2, kTop + kPlotHeight + 36, "middle",
              "日付(日)");
  svg += line(kLeft, kTop, kLeft, kTop + kPlotHeight, "stroke=\"#444\"");

  // Today.
  const double todayX = s.x(c.todayOffset);
  // The filled rectangle has to come after the grid and before the bars and lines: drawn later, it
  // would hide today's bar.
  svg += "<rect class=\"today\" x=\"" + num(todayX) + "\" y=\"" + num(kTop) +
         "\" width=\"" + num(slot) + "\" height=\"" + num(kPlotHeight) +
         "\" fill=\"#fff3c4\"/>\n";
  svg += text(todayX + slot / 2, kTop - 4, "middle", "本日", " fill=\"#b07000\"");

  // The spending of each day.
  for (size_t d = 0; d < c.bars.size(); ++d) {
    // Days without calls get no bar, but a day whose calls cost 0 yen does, so the two can be told
    // apart.
    if (!c.hasCalls[d]) continue;
    const int64_t v = c.bars[d];
    // A bar reaches from the zero line to its value. max and min pick the upper and the lower end
    // for either sign, so the height is never negative; a bar of 0 yen still gets half a pixel.
    const double top = b.y(std::max<int64_t>(v, 0));
    const double base = b.y(std::min<int64_t>(v, 0));
    svg += "<rect class=\"bar\" data-yen=\"" + decimalText(c.bars[d]) +
           "\" x=\"" + num(s.x(static_cast<double>(d)) + slot * 0.15) +
           "\" y=\"" + num(top) + "\" width=\"" + num(slot * 0.7) +
           "\" height=\"" + num(std::max(base - top, 0.5)) +
           "\" fill=\"#7aa6d8\"/>\n";
  }

  // The budget.
  if (c.budget >= s.low && c.budget <= s.high) {
    const double y = s.y(c.budget);
    svg += line(kLeft, y, kLeft + kPlotWidth, y,
                "class=\"budget\" stroke=\"#d03030\" stroke-width=\"2\"");
    svg += text(kLeft + kPlotWidth - 4, y - 6, "end",
                "目標額 " + decimalText(c.budget) + "円", " fill=\"#d03030\"");
  }

  // The cumulative spending, from the start of the period.
  std::string points = num(s.x(0)) + "," + num(s.y(c.startValue));
  // A total belongs to the end of its day, hence d + 1: after 18 of 28 days the line ends at x =
  // 498, the right side of the last day drawn.
  for (size_t d = 0; d < c.cumulative.size(); ++d) {
    points += " " + num(s.x(static_cast<double>(d + 1))) + "," +
              num(s.y(c.cumulative[d]));
  }
  svg += "<polyline class=\"cumulative\" points=\"" + points +
         "\" fill=\"none\" stroke=\"#1b4f9c\" stroke-width=\"2.5\"/>\n";
  for (size_t d = 0; d < c.cumulative.size(); ++d) {
    svg += "<circle class=\"point\" data-yen=\"" +
           decimalText(c.cumulative[d]) + "\" cx=\"" +
           num(s.x(static_cast<double>(d + 1))) + "\" cy=\"" +
           num(s.y(c.cumulative[d])) + "\" r=\"2.5\" fill=\"#1b4f9c\"/>\n";
  }

  // The forecast, from the last point to the end of the period.
  const double fromX = s.x(static_cast<double>(c.cumulative.size()));
  // With no day drawn the forecast starts from the start value at the left edge, where the
  // cumulative line is a single point.
  const int32_t fromYen = c.cumulative.empty() ? c.startValue : c.cumulative.back();
  svg += line(fromX, s.y(fromYen), s.x(c.days), s.y(c.forecast),
              "class=\"forecast\" data-yen=\"" + decimalText(c.forecast) +
                  "\" stroke=\"#1b4f9c\" stroke-width=\"2\" "
                  "stroke-dasharray=\"6,4\"");
  svg += text(s.x(c.days) - 4, s.y(c.forecast) - 8, "end",
              "予想 " + decimalText(c.forecast) + "円", " fill=\"#1b4f9c\"");

  // The day the budget will be reached, only when the forecast reaches it,
  // so that a chart of a month within its budget stays as it was.
  if (c.crossingExpected) {
    // The mark stands in the middle of its day: offset 22 of 28 days gives 601.5.
    const double x = s.x(c.crossingOffset + 0.5);
    svg += line(x, kTop, x, kTop + kPlotHeight,
                "class=\"crossing\" stroke=\"#d03030\" stroke-width=\"1.5\" "
                "stroke-dasharray=\"2,3\"");
    // Right of the plot's middle the label ends at the mark, otherwise it starts there, so it runs
    // towards the centre and not out of the picture.
    svg += text(x, kTop + 12, x > kLeft + kPlotWidth / 2 ? "end" : "start",
                "目標額到達予想 " + dateLabel(*c.crossingExpected),
                " font-size=\"10\" fill=\"#d03030\"");
  }

  // Legend.
  const double ly = kHeight - 14;
  // The samples repeat the colours and dashes written out above, so a change to a bar or a line
  // has to be made here as well.
  svg += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(ly - 9) +
         "\" width=\"12\" height=\"10\" fill=\"#7aa6d8\"/>\n";
  svg += text(kLeft + 16, ly, "start", "日別利用額");
  svg += line(kLeft + 110, ly - 4, kLeft + 134, ly - 4,
              "stroke=\"#1b4f9c\" stroke-width=\"2.5\"");
  svg += text(kLeft + 138, ly, "start", "累計利用額");
  svg += line(kLeft + 230, ly - 4, kLeft + 254, ly - 4,
              "stroke=\"#1b4f9c\" stroke-width=\"2\" stroke-dasharray=\"6,4\"");
  svg += text(kLeft + 258, ly, "start", "月末予想");
  svg += line(kLeft + 340, ly - 4, kLeft + 364, ly - 4,
              "stroke=\"#d03030\" stroke-width=\"2\"");
  svg += text(kLeft + 368, ly, "start", "目標額");
  svg += "<rect x=\"" + num(kLeft + 430) + "\" y=\"" + num(ly - 9) +
         "\" width=\"12\" height=\"10\" fill=\"#fff3c4\" stroke=\"#b07000\"/>\n";
  svg += text(kLeft + 446, ly, "start",
              "本日 (" + dateLabel(today) + ")");
  svg += "</svg>\n";
  return svg;
}

Status writeMonthChart(Pager& pager, const StatusView& v, const std::string& path) {
  // The conversion to UTF-8 has to happen here, as monthChartSvg returns Shift-JIS. A failure does
  // not end the run: it is reported and the status goes back to the caller.
  const Status written = replaceOwnFile(path, sjisToUtf8(monthChartSvg(v)));
  if (!written) {
    pagedLine(pager, "《 グラフのFILE [" + displayPath(path) + "] を書き込めませんでした 》");
  }
  if (!written) consoleHint(pager.console, writeFailureHint("the chart", path, written));
  return written;
}

}  // namespace yrn
