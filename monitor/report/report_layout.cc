#include "monitor/report/report_layout.h"

#include "common/display.h"
#include "monitor/accounting/limits.h"
#include "monitor/screen/usage_ratios.h"
#include "monitor/tariff/discount_plans.h"

namespace yrn {
using namespace common;

namespace {

// Field forms of the report's columns.
std::string r2(int32_t n) { return rightFit(decimalText(n), 2); }
std::string n13(int32_t v) {
  return rightFit(fullWidthNumber(decimalText(v), 13), 13);
}
std::string d(int32_t v, size_t width) { return rightFit(decimalText(v), width); }
std::string c5(int32_t n) { return rightFit(fullWidthNumber(decimalText(n), 5), 5); }

std::string dateText(int32_t year, int32_t month, int32_t day) {
  return decimalText(year) + "年" + r2(month) + "月" + r2(day) + "日";
}

// The share of the period's usage (the base charge left out), in percent.
struct Share {
  int64_t usage;  // total less base charge; 0 gives every share 0
  UsageRatio ratio(int32_t amount) const { return usageRatio(amount, usage); }
  // Truncated toward zero, exactly.
  int32_t percent(int32_t amount) const {
    return usage == 0 ? 0 : static_cast<int32_t>(int64_t{amount} * 100 / usage);
  }
};

std::string barLine(const char* label, uint16_t count, int32_t amount,
                    const Share& share) {
  return std::string(label) + c5(count) + "回 [" + d(amount, 7) +
         " 円] 全体の" + usageBar(share.ratio(amount), kBarPlain);
}

std::string timeLine(const char* label, uint16_t count, int32_t amount,
                     int32_t seconds, const Share& share) {
  return std::string(label) + c5(count) + "回 [" + d(amount, 7) +
         " 円] 全体の[" + d(share.percent(amount), 4) + "%]" + " 利用時間[" +
         durationText(seconds) + "]";
}

std::string cell(int32_t v) { return "[" + d(v, 6) + "円]"; }

}  // namespace

std::string reportFileName(std::string_view reportDir, uint16_t endYear) {
  return std::string(reportDir) + "YRN_" + decimalText(endYear) + ".LOG";
}

std::string teleJozuReportRow(int course, std::string_view plan,
                              int32_t bandAmount) {
  const TeleJozuCourse& c = kTeleJozuCourses[course];
  const bool marked = !plan.empty() && plan[0] == c.digit;
  std::string row = std::string(marked ? " * " : "   ") + c.label + "[" +
                    d(bandAmount, 6) + "円]";
  const TeleJozuSaving saving = teleJozuSaving(c, bandAmount);
  const auto block = static_cast<int32_t>(saving.block);
  const auto part = static_cast<int32_t>(saving.part15);
  const auto bill =
      static_cast<int32_t>(int64_t{bandAmount} - saving.block - saving.part15);
  // Below the fee the bill is the fee alone, marked "+".
  const std::string billCell =
      block < 0 ? "[+" + d(c.fee, 5) + "円]" : cell(bill);
  return row + cell(block) + cell(part) + cell(block + part) + billCell;
}

std::string teleWiseReportRow(std::string_view rowPlan, std::string_view plan,
                              int32_t amount) {
  const int32_t discount = teleWiseDiscount(rowPlan, amount);
  const char* label = rowPlan == "15" ? "テレワイズ15:[  1550円]["
                                      : "テレワイズ10:[   550円][";
  return std::string(plan == rowPlan ? " * " : "   ") + label + d(amount, 6) +
         "円]                    [" + d(discount, 6) + "円][" +
         d(static_cast<int32_t>(int64_t{amount} - discount), 6) + "円]";
}

std::vector<std::string> monthlyReportLines(const Settings& s,
                                            const MonthTotals& t,
                                            DateValue today,
                                            const MonthCalendar& closed) {
  const int32_t total = t.total;
  const int32_t totalWithTax = withTax(total, s.taxRate);
  const int32_t tax = totalWithTax - total;
  const int32_t overBudget =
      totalWithTax - s.budget < 0 ? 0 : totalWithTax - s.budget;
  const int32_t withoutTj = total - teleJozuDiscount(s.teleJozuPlan, t.teleJozuBandAmount);
  const int32_t totalTj = withTax(withoutTj, s.taxRate);
  const int32_t withoutTw = total - teleWiseDiscount(s.teleWisePlan, t.teleWiseAmount);
  const int32_t totalTw = withTax(withoutTw, s.taxRate);
  const Share share{int64_t{total} - s.baseCharge};

  const std::string border =
      "ﾛ" + std::string(75, '-') + "ﾛ";
  const std::string rule = " " + std::string(75, '-');
  std::vector<std::string> lines;
  lines.reserve(30);
  lines.push_back(border);
  lines.push_back("   ＹＲＮ version " + leftFit(kVersionText, 6) +
                  "  『月間集計報告』  《計測開始日》  《計測終了日》");
  lines.push_back("   Presented by VELKORAN  [" +
                  dateText(today.year, today.month, today.day) + "]  " +
                  dateText(closed.periodStartYear, closed.periodStartMonth,
                           closed.periodStartDay) +
                  "～" +
                  dateText(closed.periodEndYear, closed.periodEndMonth,
                           closed.periodEndDay));
  lines.push_back(rule);
  lines.push_back("  全アクセス 回 数 :" + n13(t.accessCount) +
                  "回　|　１カ月当りの目標額 :" + d(s.budget, 12) + " 円");
  lines.push_back("   基　本　料　金  :" + n13(s.baseCharge) +
                  "円  |    消　費　税　額   :" + d(tax, 12) + " 円");
  lines.push_back("   目 標 超 過 額  :" + n13(overBudget) +
                  "円　|    利　用　総　額   :" + n13(totalWithTax) + "円");
  lines.push_back("  TJを含む利用総額 :" + n13(totalTj) +
                  "円　|   TJを含む消費税額  :" + d(totalTj - withoutTj, 12) + " 円");
  lines.push_back("  TWを含む利用総額 :" + n13(totalTw) +
                  "円　|   TWを含む消費税額  :" + d(totalTw - withoutTw, 12) + " 円");
  lines.push_back(rule);
  lines.push_back(barLine("　深夜割引の利用率 :", t.lateNightCount, t.lateNightAmount, share));
  lines.push_back(barLine(" ﾃﾚｼﾞｮｰｽﾞ帯の利用率:", t.teleJozuBandCount, t.teleJozuBandAmount, share));
  lines.push_back(barLine(" ﾀﾞｲﾔﾙＱ２ の利用率:", t.dialQ2Count, t.dialQ2Amount, share));
  lines.push_back(barLine("TTNet割引帯の利用率:", t.ttnetBandCount, t.ttnetBandAmount, share));
  lines.push_back(timeLine("ＴＴＮｅｔ の利用率:", t.ttnetCount, t.ttnetCharge, t.ttnetSeconds, share));
  lines.push_back(timeLine(" ASCII-NET の利用率:", t.asciiNetCount, t.asciiNetCharge, t.asciiNetSeconds, share));
  lines.push_back(barLine(" NiftyServeの利用率:", t.niftyCount, t.niftyCharge, share));
  lines.push_back(barLine(" その他課金の利用率:", t.otherCount, t.otherCharge, share));
  lines.push_back(" " + std::string(76, '-') + " ");
  lines.push_back("『テレジョーズ』- 定額料 -- 利用額 --TJ割引額--15％引額--割引合計--請求金額-");
  for (int course = 0; course < 4; ++course) {
    lines.push_back(teleJozuReportRow(course, s.teleJozuPlan, t.teleJozuBandAmount));
  }
  lines.push_back(" " + std::string(76, '-'));
  lines.push_back(" - 加 入 種 別 -- 定額料 -- 利用額 ----------------------TW割引額--請求金額-");
  lines.push_back(teleWiseReportRow("10", s.teleWisePlan, t.teleWiseAmount));
  lines.push_back(teleWiseReportRow("15", s.teleWisePlan, t.teleWiseAmount));
  lines.push_back(border);
  lines.push_back("");
  return lines;
}

}  // namespace yrn
