#include "monitor/screen/budget_cells.h"

#include <string_view>

#include "common/display.h"
#include "monitor/accounting/limits.h"
#include "monitor/driver/pager.h"
#include "monitor/screen/sgr.h"
#include "monitor/tariff/calendar.h"
#include "monitor/tariff/discount_plans.h"

namespace yrn {
using namespace common;

namespace {

// A value in full-width digits while it fits the field, else ASCII digits.
std::string wideValue(int32_t v, size_t width) {
  return rightFit(fullWidthNumber(decimalText(v), static_cast<int>(width)),
                  width);
}

std::string digitValue(int32_t v, size_t width) {
  return rightFit(decimalText(v), width);
}

bool colourOn(const Monitor& m) { return m.settings.escDisplay; }

// Label, full-width value, "円".
std::string wideCell(const Monitor& m, std::string_view label, int32_t v,
                     const char* colour) {
  std::string cell(label);
  if (colourOn(m)) {
    cell += colour;
    cell += wideValue(v, 13);
    cell += kSgrReset;
  } else {
    cell += wideValue(v, 13);
  }
  return cell + "円";
}

// The warning form of a full-width cell: red in colour, ▲ in plain output.
std::string wideWarningCell(const Monitor& m, std::string_view label,
                            int32_t v) {
  std::string cell(label);
  if (colourOn(m)) {
    cell += kSgrWarning;
    cell += wideValue(v, 13);
    cell += "円";
    cell += kSgrReset;
    return cell;
  }
  return cell + "▲" + wideValue(v, 11) + "円";
}

// Label, ASCII value, " 円"; in colour the blank stands inside the colour
// (blankInColour) or after the reset.
std::string digitCell(const Monitor& m, std::string_view label, int32_t v,
                      const char* colour, bool blankInColour) {
  std::string cell(label);
  if (!colourOn(m)) return cell + digitValue(v, 12) + " 円";
  cell += colour;
  cell += digitValue(v, 12);
  if (blankInColour) {
    cell += " ";
    cell += kSgrReset;
    cell += "円";
  } else {
    cell += kSgrReset;
    cell += " 円";
  }
  return cell;
}

// A total against the budget: reaching the budget counts as over.
std::string budgetTotalCell(const Monitor& m, std::string_view label,
                            int32_t v) {
  if (v >= m.settings.budget) return wideWarningCell(m, label, v);
  return wideCell(m, label, v, kSgrCyan);
}

int32_t taxed(const Monitor& m, int32_t x) {
  return withTax(x, m.settings.taxRate);
}

int32_t teleJozuBase(const Monitor& m) {
  return m.totals.total - teleJozuDiscount(m.settings.teleJozuPlan,
                                           m.totals.teleJozuBandAmount);
}

int32_t teleWiseBase(const Monitor& m) {
  return m.totals.total -
         teleWiseDiscount(m.settings.teleWisePlan, m.totals.teleWiseAmount);
}

}  // namespace

int32_t taxOfTotal(const Monitor& m) {
  return taxed(m, m.totals.total) - m.totals.total;
}

int32_t totalWithTax(const Monitor& m) { return taxed(m, m.totals.total); }

int32_t teleJozuTotal(const Monitor& m) { return taxed(m, teleJozuBase(m)); }

int32_t teleJozuTax(const Monitor& m) {
  const int32_t base = teleJozuBase(m);
  return taxed(m, base) - base;
}

int32_t teleWiseTotal(const Monitor& m) { return taxed(m, teleWiseBase(m)); }

int32_t teleWiseTax(const Monitor& m) {
  const int32_t base = teleWiseBase(m);
  return taxed(m, base) - base;
}

int32_t todayWithTax(const Monitor& m) { return taxed(m, m.totals.today); }

int32_t remainingToday(const Monitor& m) {
  const int64_t left =
      (int64_t{m.totals.todayLimit} - todayWithTax(m)) / 10 * 10;
  return left < 0 ? 0 : static_cast<int32_t>(left);
}

int32_t elapsedDays(const MonthCalendar& calendar, DateValue today) {
  int32_t days;
  if (today.month == calendar.periodStartMonth) {
    days = today.day - calendar.periodStartDay + 1;
  } else {
    days = daysInMonth(calendar.periodStartYear, calendar.periodStartMonth) -
           calendar.periodStartDay + 1 + today.day;
  }
  return days < 1 ? 1 : days;
}

int32_t roundUpToTen(int64_t v) {
  if (v % 10 != 0) v = v / 10 * 10 + 10;
  return static_cast<int32_t>(v);
}

int32_t monthForecast(const Monitor& m, DateValue today) {
  const int64_t total = m.totals.total;
  if (total == 0) return 0;
  const int64_t usage = total - m.settings.baseCharge;
  const int64_t projected = total + usage * daysLeft(m.calendar, today) /
                                        elapsedDays(m.calendar, today);
  return roundUpToTen(taxed(m, static_cast<int32_t>(projected)));
}

std::string accessCountCell(const Monitor& m) {
  return " 全アクセス 回 数 :" + wideValue(m.totals.accessCount, 13) + "回";
}

std::string budgetCell(const Monitor& m) {
  return digitCell(m, "１ｶ月当りの目標額 :", m.settings.budget, kSgrGreen,
                   true);
}

std::string baseChargeCell(const Monitor& m) {
  return wideCell(m, "  基　本　料　金  :", m.settings.baseCharge, kSgrGreen);
}

std::string taxCell(const Monitor& m) {
  return digitCell(m, " 消　費　税　額   :", taxOfTotal(m), kSgrYellow,
                   false);
}

std::string totalCell(const Monitor& m) {
  return budgetTotalCell(m, "  利　用　総　額  :", totalWithTax(m));
}

std::string tomorrowLimitCell(const Monitor& m) {
  constexpr std::string_view label = "明日の 利用限度額 :";
  if (m.totals.tomorrowLimit >= 0) {
    return digitCell(m, label, m.totals.tomorrowLimit, kSgrMagenta, true);
  }
  std::string cell(label);
  if (colourOn(m)) {
    return cell + kSgrWarning + digitValue(0, 12) + " 円" + kSgrReset;
  }
  return cell + "▲" + digitValue(0, 10) + " 円";
}

std::string forecastCell(const Monitor& m, DateValue today) {
  return digitCell(m, "今月の 利用予想額 :", monthForecast(m, today),
                   kSgrYellow, true);
}

std::string teleJozuTotalCell(const Monitor& m) {
  return budgetTotalCell(m, " TJを含む利用総額 :", teleJozuTotal(m));
}

std::string teleJozuTaxCell(const Monitor& m) {
  return digitCell(m, " TJを含む消費税額 :", teleJozuTax(m), kSgrRed, false);
}

std::string teleWiseTotalCell(const Monitor& m) {
  return budgetTotalCell(m, " TWを含む利用総額 :", teleWiseTotal(m));
}

std::string teleWiseTaxCell(const Monitor& m) {
  return digitCell(m, " TWを含む消費税額 :", teleWiseTax(m), kSgrRed, false);
}

std::string todayLimitCell(const Monitor& m) {
  constexpr std::string_view label = " 本日の利用限度額 :";
  if (m.totals.todayLimit < 0) return wideWarningCell(m, label, 0);
  return wideCell(m, label, m.totals.todayLimit, kSgrYellow);
}

std::string todayUsageCell(const Monitor& m) {
  constexpr std::string_view label = "本 日 の 利 用 額 :";
  const int32_t used = todayWithTax(m);
  if (used > m.totals.todayLimit) return wideWarningCell(m, label, used);
  return wideCell(m, label, used, kSgrRed);
}

namespace {

// " [" word "]", the word in its colour when colour output is on.
std::string tag(const Monitor& m, std::string_view word, const char* colour) {
  std::string text = " [";
  if (colourOn(m)) {
    text += colour;
    text += word;
    text += kSgrReset;
  } else {
    text += word;
  }
  return text + "]";
}

std::string momentLine(const Monitor& m) {
  std::string line = " 現在の通話可能時間 :";
  switch (m.callable.dayClass) {
    case '0': line += tag(m, "平日料金適用日", kSgrYellow); break;
    case '1': line += tag(m, "週末 休日料金適用日", kSgrRed); break;
  }
  switch (m.callable.timeBand) {
    case '0': line += tag(m, "昼間料金", kSgrYellow); break;
    case '1': line += tag(m, "夜間割引時間", kSgrCyan); break;
    case '2': line += tag(m, "深夜早朝割引時間", kSgrMagenta); break;
  }
  if (m.callable.teleJozuHours == '1') {
    line += tag(m, "ﾃﾚｼﾞｮｰｽﾞ帯", kSgrRed);
  }
  return line;
}

// Today's limit less today's usage, down to ten yen, never negative.
std::string remainingPart(const Monitor& m) {
  const int32_t left = remainingToday(m);
  std::string text = "【 残 り 使用可能料金 :";
  const std::string shown =
      fullWidthNumber(decimalText(left), 13);
  if (left != 0) {
    if (colourOn(m)) {
      return text + kSgrCyan + inField(shown, 13) + kSgrReset + "円】";
    }
    return text + inField(shown, 13) + "円】";
  }
  if (colourOn(m)) {
    return text + kSgrWarning + inField(shown, 13) + "円" + kSgrReset + "】";
  }
  return text + inField("▲" + fullWidthNumber("0", 11), 13) + "円】";
}

}  // namespace

void writeCallableTimeBlock(Monitor& m) {
  auto band = [&m](int b) { return durationText(m.callable.seconds[b - 1]); };
  pagedLine(m, momentLine(m));
  pagedLine(m, " 区域内[" + band(1) + "]  30km[" + band(4) + "]   80km[" +
                   band(7) + "]   160km[" + band(9) + "]");
  pagedLine(m, "   隣接[" + band(2) + "]  40km[" + band(5) + "]  100km[" +
                   band(8) + "] 越160km[" + band(10) + "]");
  pagedLine(m, "   20km[" + band(3) + "]  60km[" + band(6) + "]" +
                   remainingPart(m));
}

}  // namespace yrn
