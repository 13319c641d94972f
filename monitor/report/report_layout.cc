/*
 * Lays out the page of the monthly report as strings without line ends, and recognises a page
 * written earlier by its third line. monthlyReportLines puts ready figures into fixed columns;
 * small field helpers right-align the values, and two row functions fill the discount tables. The
 * line that names the period and the test for it share kPresentedBy and periodText, so a change of
 * wording there would leave periods already on file unrecognised.
 */
#include "monitor/report/report_layout.h"

#include "common/display.h"
#include "common/usage_bar.h"

namespace yrn {

using namespace common;

namespace {

// Field forms of the report's columns.
std::string r2(int32_t n) { return rightFit(decimalText(n), 2); }
// Six digits take 12 of the 13 columns in full width; seven would need 14 and stay ASCII, so
// 1234567 is shown in narrow digits.
std::string n13(int32_t v) {
  return rightFit(fullWidthNumber(decimalText(v), 13), 13);
}
std::string d(int32_t v, size_t width) { return rightFit(decimalText(v), width); }
std::string c5(int32_t n) { return rightFit(fullWidthNumber(decimalText(n), 5), 5); }

std::string dateText(Date date) {
  return decimalText(date.year) + "年" + r2(date.month) + "月" + r2(date.day) + "日";
}

// A usage line with its bar, or with its truncated percentage and a time.
std::string barLine(const char* label, const UsageLine& u) {
  return std::string(label) + c5(u.count) + "回 [" + d(u.amount, 7) +
         " 円] 全体の" + usageBar(u.ratio, kBarPlain);
}

std::string timeLine(const char* label, const UsageLine& u) {
  return std::string(label) + c5(u.count) + "回 [" + d(u.amount, 7) +
         " 円] 全体の[" + d(static_cast<int32_t>(truncatedPercent(u.ratio)), 4) +
         "%]" + " 利用時間[" + durationText(u.seconds) + "]";
}

std::string cell(int32_t v) { return "[" + d(v, 6) + "円]"; }

// Line 3 up to today's date, and the period it ends with.
constexpr std::string_view kPresentedBy = "   Presented by VELKORAN  [";

std::string periodText(const MonthCalendar& period) {
  return dateText(period.start) + "～" + dateText(period.end);
}

}  // namespace

std::string reportFileName(std::string_view reportDir, uint16_t endYear) {
  return std::string(reportDir) + "YRN_" + decimalText(endYear) + ".LOG";
}

// Today's date between the two parts is free, so a report is found whatever day it was written.
// The line must come without its CR LF, or the end does not match.
bool isReportLineOf(std::string_view line, const MonthCalendar& period) {
  return line.starts_with(kPresentedBy) && line.ends_with("日]  " + periodText(period));
}

std::string teleJozuReportRow(const TeleJozuCourse& c, const TeleJozuFigures& f,
                              int32_t bandAmount) {
  // The course label already carries the fee cell, as in "2000:[  1750円]", so the first cell added
  // here is the usage.
  std::string row = std::string(f.subscribed ? " * " : "   ") + c.label + "[" +
                    d(bandAmount, 6) + "円]";
  // Below the fee the bill is the fee alone, marked "+".
  const std::string billCell = f.bonus < 0 ? "[+" + d(c.fee, 5) + "円]" : cell(f.bill);
  // Both bill forms are ten columns wide: the "+" takes one of the six digit columns. With 1900
  // yen on the 2600 yen fee the bonus is -700 and the cell reads "[+ 2600円]".
  return row + cell(f.bonus) + cell(f.part15) + cell(f.discount) + billCell;
}

// The plan label ends with the opening bracket of the usage cell. The 20 blanks span the two
// ten-column cells that only the TeleJozu table has, which keeps the last two columns aligned.
std::string teleWiseReportRow(const TeleWisePlan& p, const TeleWiseFigures& f) {
  return std::string(f.subscribed ? " * " : "   ") + p.label + d(f.amount, 6) +
         "円]                    [" + d(f.exactDiscount, 6) + "円][" +
         d(f.exactBill, 6) + "円]";
}

std::vector<std::string> monthlyReportLines(const Settings& s, const MonthTotals& t,
                                            const StatusFigures& f, Date today) {
  const std::string border = "ﾛ" + std::string(75, '-') + "ﾛ";
  const std::string rule = " " + std::string(75, '-');
  const auto& u = f.usage;
  std::vector<std::string> lines;
  lines.reserve(30);
  lines.push_back(border);
  // Padding the version to six columns keeps the headings above the dates of the next line.
  lines.push_back("   ＹＲＮ version " + leftFit(kVersionText, 6) +
                  "  『月間集計報告』  《計測開始日》  《計測終了日》");
  lines.push_back(std::string(kPresentedBy) + dateText(today) + "]  " +
                  periodText(f.period));
  lines.push_back(rule);
  // A 12-column ASCII value with " 円" and a 13-column one with "円" both take 15 columns.
  lines.push_back("  全アクセス 回 数 :" + n13(t.accessCount) +
                  "回　|　１カ月当りの目標額 :" + d(s.budget, 12) + " 円");
  lines.push_back("   基　本　料　金  :" + n13(s.baseCharge) +
                  "円  |    消　費　税　額   :" + d(f.tax, 12) + " 円");
  lines.push_back("   目 標 超 過 額  :" + n13(f.overBudgetAmount) +
                  "円　|    利　用　総　額   :" + n13(f.totalWithTax) + "円");
  lines.push_back("  TJを含む利用総額 :" + n13(f.teleJozuTotal) +
                  "円　|   TJを含む消費税額  :" + d(f.teleJozuTax, 12) + " 円");
  lines.push_back("  TWを含む利用総額 :" + n13(f.teleWiseTotal) +
                  "円　|   TWを含む消費税額  :" + d(f.teleWiseTax, 12) + " 円");
  lines.push_back(rule);
  // Rows and figures are paired by index, so both tables must keep the same order.
  for (size_t i = 0; i < kUsageLineCount; ++i) {
    const UsageLineRow& row = kUsageLines[i];
    lines.push_back(row.reportsTime ? timeLine(row.reportLabel, u[i])
                                    : barLine(row.reportLabel, u[i]));
  }
  lines.push_back(" " + std::string(76, '-') + " ");
  lines.push_back("『テレジョーズ』- 定額料 -- 利用額 --TJ割引額--15％引額--割引合計--請求金額-");
  for (size_t i = 0; i < f.teleJozu.size(); ++i) {
    lines.push_back(teleJozuReportRow(kTeleJozuCourses[i], f.teleJozu[i],
                                      t.teleJozuBandAmount()));
  }
  lines.push_back(" " + std::string(76, '-'));
  lines.push_back(" - 加 入 種 別 -- 定額料 -- 利用額 ----------------------TW割引額--請求金額-");
  for (size_t i = 0; i < f.teleWise.size(); ++i) {
    lines.push_back(teleWiseReportRow(kTeleWisePlans[i], f.teleWise[i]));
  }
  lines.push_back(border);
  // Once line ends are added, this gives a blank line between two reports in the file.
  lines.push_back("");
  return lines;
}

}  // namespace yrn
