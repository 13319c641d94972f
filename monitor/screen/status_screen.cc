#include "monitor/screen/status_screen.h"

#include <string>
#include <utility>

#include "common/display.h"
#include "monitor/accounting/limits.h"
#include "monitor/driver/pager.h"
#include "monitor/screen/budget_cells.h"
#include "monitor/screen/cells.h"
#include "monitor/screen/plan_tables.h"
#include "monitor/screen/sgr.h"
#include "monitor/screen/usage_ratios.h"

namespace yrn {
using namespace common;

namespace {

const std::string kRule = " " + std::string(76, '-');
const std::string kWideRule = kRule + " ";
const std::string kBorder = "ﾛ" + std::string(76, '-') + "ﾛ";

std::string field(int32_t v, size_t width) {
  return inField(decimalText(v), width);
}

// The last two digits of the year (the third and fourth characters).
std::string shortYear(uint16_t year) {
  const std::string digits = decimalText(year);
  return inField(digits.size() > 2 ? digits.substr(2, 2) : digits, 2);
}

// yy.mm.dd
std::string dateText(uint16_t year, int month, int day) {
  return shortYear(year) + "." + twoDigits(month) + "." + twoDigits(day);
}

void writeHeader(Monitor& m, DateValue today) {
  const bool colour = m.settings.escDisplay;
  const std::string version =
      inField(std::string("version ") + kVersionText, 13);
  const std::string dateTag = "  [" + shortYear(today.year) + "年" +
                              field(today.month, 2) + "月" +
                              field(today.day, 2) + "日]";
  const std::string left =
      "  [ 残り" +
      inField(fullWidthText(decimalText(daysLeft(m.calendar, today))), 4) +
      "日 ]   ";
  const MonthCalendar& c = m.calendar;
  const std::string start =
      dateText(c.periodStartYear, c.periodStartMonth, c.periodStartDay);
  const std::string end =
      dateText(c.periodEndYear, c.periodEndMonth, c.periodEndDay);
  const std::string now = dateText(today.year, today.month, today.day);

  if (colour) {
    pagedLine(m, std::string("  ") + kSgrHeader + " ＹＲＮ " + version + "  " +
                     kSgrReset + dateTag + "  計測開始日 最終access 計測終了日 ");
    pagedLine(m, std::string("  ") + kSgrHeader + " Presented by VELKORAN " +
                     kSgrReset + left + start + "～" + kSgrHeader + " " + now +
                     " " + kSgrReset + "～" + end);
  } else {
    pagedLine(m, "   ＹＲＮ " + version + "  " + dateTag +
                     "  計測開始日 最終access 計測終了日 ");
    pagedLine(m, "   Presented by VELKORAN " + left + start + "～ " + now +
                     " ～" + end);
  }
}

// Writes the cells whose switch is on, two to a line; gives whether any was.
template <size_t N>
bool writeCellGroup(Monitor& m,
                    const std::pair<bool, std::string> (&cells)[N]) {
  CellColumn column = CellColumn::LeftFree;
  bool any = false;
  for (const auto& [on, text] : cells) {
    if (!on) continue;
    writeCell(m, text, column);
    any = true;
  }
  closeCellGroup(m, column);
  return any;
}

void writeFooter(Monitor& m) {
  const uint16_t count = m.totals.badLineCount;
  if (count == 0 || !m.settings.showBadData) {
    pagedLine(m, kBorder);
    return;
  }
  // The bell makes sure unreadable lines are noticed.
  std::string line = "ﾛ" + std::string(28, '-') + " [\a";
  const std::string message = " 注：判読不能データが " +
                              rightFit(decimalText(count), 5) +
                              "個存在しました ";
  if (m.settings.escDisplay) {
    line += kSgrBadData + message + kSgrReset + "] --ﾛ";
  } else {
    line += message + "] --ﾛ";
  }
  pagedLine(m, line);
}

}  // namespace

void showStatusScreen(Monitor& m, DateValue today) {
  const DisplaySwitches& s = m.settings.displaySwitches;

  pagedLine(m);
  pagedLine(m, kBorder);
  writeHeader(m, today);
  pagedLine(m, kRule);

  const std::pair<bool, std::string> budgetGroup[] = {
      {s.showAccessCount, accessCountCell(m)},
      {s.showBudget, budgetCell(m)},
      {s.showBaseCharge, baseChargeCell(m)},
      {s.showTax, taxCell(m)},
      {s.showTotal, totalCell(m)},
      {s.showTomorrowLimit, tomorrowLimitCell(m)},
      {s.showForecast, forecastCell(m, today)},
      {s.showTeleJozuTotal, teleJozuTotalCell(m)},
      {s.showTeleJozuTax, teleJozuTaxCell(m)},
      {s.showTeleWiseTotal, teleWiseTotalCell(m)},
      {s.showTeleWiseTax, teleWiseTaxCell(m)},
  };
  const bool anyBudgetCell = writeCellGroup(m, budgetGroup);
  if (anyBudgetCell) pagedLine(m, kRule);

  const std::pair<bool, std::string> todayGroup[] = {
      {s.showTodayLimit, todayLimitCell(m)},
      {s.showTodayUsage, todayUsageCell(m)},
  };
  const bool anyCell = writeCellGroup(m, todayGroup) || anyBudgetCell;

  if (m.settings.showCallableTime) {
    if (anyCell) pagedLine(m, kRule);
    writeCallableTimeBlock(m);
  }
  if (m.settings.showCallableTime || anyCell) pagedLine(m, kRule);

  writeUsageRatios(m);

  const auto& tj = m.settings.teleJozuTables;
  if (tj[0] || tj[1] || tj[2] || tj[3]) {
    pagedLine(m, kWideRule);
    writeTeleJozuTable(m, today);
  }
  const auto& tw = m.settings.teleWiseTables;
  if (tw[0] || tw[1]) {
    pagedLine(m, kWideRule);
    writeTeleWiseTable(m, today);
  }

  writeFooter(m);
}

}  // namespace yrn
