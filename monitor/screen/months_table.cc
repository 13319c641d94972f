/*
 * Prints one line for each period handed in, in the order given, between a title block and a
 * border. A row takes its amounts from periodFigures, and the total, the difference and the bar
 * all rest on the same taxed figure. The bar style is chosen once from the settings and applies to
 * the whole table.
 */
#include "monitor/screen/months_table.h"

#include <algorithm>

#include "common/display.h"
#include "common/sgr.h"
#include "monitor/screen/history_frame.h"
#include "monitor/screen/screen_dates.h"
#include "monitor/screen/usage_ratios.h"

namespace yrn {

using namespace common;

namespace {

constexpr int kBarColumns = 10;

// A blank and the number in `width` columns, so that a number too long
// for its column still stands apart from the one before.
std::string field(int32_t v, size_t width) { return " " + inField(decimalText(v), width); }

// yy.mm.dd～mm.dd, 15 columns.
std::string periodText(const MonthCalendar& p) {
  return shortDate(p.start) + "～" + twoDigits(p.end.month) + "." + twoDigits(p.end.day);
}

std::string row(const Settings& s, const PeriodTotals& p, BarStyle style) {
  const StatusFigures f = periodFigures(s, p);
  const int32_t difference = f.totalWithTax - s.budget;
  std::string differenceText = inField(signedText(difference), 7);
  // The colour goes on after the text has been fitted to its column, since the escape bytes would
  // otherwise count as width.
  if (s.escDisplay && f.overBudget) differenceText = kSgrWarning + differenceText + kSgrReset;
  return " " + periodText(p.period) + field(p.totals.accessCount, 4) +
         field(f.totalWithTax, 7) + field(f.tax, 6) + field(f.teleJozuTotal, 7) +
         field(f.teleWiseTotal, 7) + " " + differenceText + " " +
         budgetBar(usageRatio(f.totalWithTax, s.budget), style);
}

}  // namespace

// A negative amount brings its minus sign from decimalText, and 0 stays without a sign.
std::string signedText(int32_t amount) {
  return (amount > 0 ? "+" : "") + decimalText(amount);
}

std::string budgetBar(UsageRatio ratio, BarStyle style) {
  const int64_t percent = shownPercent(ratio);
  // The three blanks in front guarantee that substr finds three characters. It keeps the last
  // three, so 5 becomes two blanks and "5", while 1000 becomes "000".
  const std::string digits = "   " + std::to_string(percent);
  const std::string text = "[" + digits.substr(digits.size() - 3) + "%]:";
  // Only full tens fill a column: 99 gives 9, 129 is held at 10, and -1 gives 0.
  const int filled = static_cast<int>(std::clamp<int64_t>(percent / 10, 0, kBarColumns));
  std::string empty;  // the scale of the columns not filled
  for (int c = filled; c < kBarColumns; ++c) empty += "･";
  if (style == kBarPlain) return text + std::string(static_cast<size_t>(filled), '#') + empty;
  std::string bar = text;
  // A part without columns gets no colour code, so a bar with 0 or 10 columns filled carries a
  // single code before the reset.
  if (filled > 0) {
    bar += kSgrBarFilled;
    bar += style == kBarMono ? std::string(static_cast<size_t>(filled), '#')
                             : std::string(static_cast<size_t>(filled), ' ');
  }
  if (filled < kBarColumns) bar += kSgrBarEmpty + empty;
  return bar + kSgrReset;
}

void showMonthsTable(Pager& pager, const Settings& s, const std::vector<PeriodTotals>& periods) {
  writeHistoryTitle(pager, s, "月別の利用状況 (税込)",
                    "１ｶ月当りの目標額 :" + field(s.budget, 7) + " 円");
  pagedLine(pager, leftFit(" 計測期間", 16) + inField("回数", 5) + inField("総額", 8) +
                       inField("消費税", 7) + inField("TJ総額", 8) + inField("TW総額", 8) +
                       inField("目標差", 8) + " 目標額に対して");
  pagedLine(pager, kHistoryRule);
  const BarStyle style = barStyleOf(s);
  for (const PeriodTotals& p : periods) pagedLine(pager, row(s, p, style));
  if (periods.empty()) pagedLine(pager, "   料金FILEに通話の記録がありません");
  pagedLine(pager, kHistoryBorder);
}

}  // namespace yrn
