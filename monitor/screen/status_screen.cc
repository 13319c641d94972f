/*
 * Prints the status screen from top to bottom: border, two header lines, the switched-on cells,
 * the callable-time block, the usage ratios, the discount tables and a closing border that can
 * turn into a warning. showStatusScreen decides which parts appear and leaves their contents to
 * the cell, ratio and table functions. The figures arrive worked out in the StatusView, so the
 * code here only chooses and formats. Lines go to the Pager in screen order, so the order of the
 * calls is the layout.
 */
#include "monitor/screen/status_screen.h"

#include <string>
#include <utility>

#include "common/display.h"
#include "common/sgr.h"
#include "monitor/screen/budget_cells.h"
#include "monitor/screen/cells.h"
#include "monitor/screen/plan_tables.h"
#include "monitor/screen/screen_dates.h"
#include "monitor/screen/usage_ratios.h"

namespace yrn {

using namespace common;

namespace {

// 77 columns; the blank that kWideRule adds makes 78, the width of kBorder.
const std::string kRule = " " + std::string(76, '-');
const std::string kWideRule = kRule + " ";
const std::string kBorder = "ﾛ" + std::string(76, '-') + "ﾛ";

std::string field(int32_t v, size_t width) {
  return inField(decimalText(v), width);
}

void writeHeader(Pager& pager, const StatusView& v) {
  const bool colour = v.settings.escDisplay;
  const Date today = v.figures.today;
  const std::string version =
      inField(std::string("version ") + kVersionText, 13);
  const std::string dateTag = "  [" + shortYear(today.year) + "年" +
                              field(today.month, 2) + "月" +
                              field(today.day, 2) + "日]";
  // Full-width digits take two columns each, so the field of 4 holds two of them and 5 days get
  // two blanks in front.
  const std::string left =
      "  [ 残り" + inField(fullWidthText(decimalText(v.figures.daysLeft)), 4) +
      "日 ]   ";
  const std::string start = shortDate(v.figures.period.start);
  const std::string end = shortDate(v.figures.period.end);
  const std::string now = shortDate(today);

  // Both branches must fill the same columns: the escape sequences take none, so a change of
  // spacing in one belongs in the other too.
  if (colour) {
    pagedLine(pager, std::string("  ") + kSgrHeader + " ＹＲＮ " + version + "  " +
                     kSgrReset + dateTag + "  計測開始日 最終access 計測終了日 ");
    pagedLine(pager, std::string("  ") + kSgrHeader + " Presented by VELKORAN " +
                     kSgrReset + left + start + "～" + kSgrHeader + " " + now +
                     " " + kSgrReset + "～" + end);
  } else {
    pagedLine(pager, "   ＹＲＮ " + version + "  " + dateTag +
                     "  計測開始日 最終access 計測終了日 ");
    pagedLine(pager, "   Presented by VELKORAN " + left + start + "～ " + now +
                     " ～" + end);
  }
}

// Writes the cells whose switch is on, two to a line; gives whether any was.
template <size_t N>
bool writeCellGroup(Pager& pager,
                    const std::pair<bool, std::string> (&cells)[N]) {
  // The column is carried from cell to cell, so a switched-off cell leaves no gap and
  // closeCellGroup can fill up the line after an odd number of cells.
  CellColumn column = CellColumn::LeftFree;
  bool any = false;
  for (const auto& [on, text] : cells) {
    if (!on) continue;
    writeCell(pager, text, column);
    any = true;
  }
  closeCellGroup(pager, column);
  return any;
}

void writeFooter(Pager& pager, const StatusView& v) {
  const uint16_t count = v.totals.badLineCount;
  if (count == 0 || !v.settings.showBadData) {
    pagedLine(pager, kBorder);
    return;
  }
  // The bell makes sure unreadable lines are noticed.
  std::string line = "ﾛ" + std::string(28, '-') + " [\a";
  // Five columns hold the largest uint16_t, 65535, and keep the warning 78 columns wide like the
  // border it replaces.
  const std::string message = " 注：判読不能データが " +
                              rightFit(decimalText(count), 5) +
                              "個存在しました ";
  if (v.settings.escDisplay) {
    line += kSgrBadData + message + kSgrReset + "] --ﾛ";
  } else {
    line += message + "] --ﾛ";
  }
  pagedLine(pager, line);
}

}  // namespace

void showStatusScreen(Pager& pager, const StatusView& v) {
  const DisplaySwitches& s = v.settings.displaySwitches;

  pagedLine(pager);
  pagedLine(pager, kBorder);
  writeHeader(pager, v);
  pagedLine(pager, kRule);

  // The order here is the order on the screen, left then right. Each text is built even when its
  // switch is off.
  const std::pair<bool, std::string> budgetGroup[] = {
      {s.showAccessCount, accessCountCell(v)},
      {s.showBudget, budgetCell(v)},
      {s.showBaseCharge, baseChargeCell(v)},
      {s.showTax, taxCell(v)},
      {s.showTotal, totalCell(v)},
      {s.showTomorrowLimit, tomorrowLimitCell(v)},
      {s.showForecast, forecastCell(v)},
      {s.showTeleJozuTotal, teleJozuTotalCell(v)},
      {s.showTeleJozuTax, teleJozuTaxCell(v)},
      {s.showTeleWiseTotal, teleWiseTotalCell(v)},
      {s.showTeleWiseTax, teleWiseTaxCell(v)},
  };
  const bool anyBudgetCell = writeCellGroup(pager, budgetGroup);
  if (anyBudgetCell) pagedLine(pager, kRule);

  const std::pair<bool, std::string> todayGroup[] = {
      {s.showTodayLimit, todayLimitCell(v)},
      {s.showTodayUsage, todayUsageCell(v)},
  };
  // The call has to stand first: with anyBudgetCell in front, || would skip drawing today's cells
  // whenever a budget cell was shown.
  const bool anyCell = writeCellGroup(pager, todayGroup) || anyBudgetCell;

  if (v.settings.showCallableTime) {
    if (anyCell) pagedLine(pager, kRule);
    writeCallableTimeBlock(pager, v);
  }
  if (v.settings.showCallableTime || anyCell) pagedLine(pager, kRule);

  writeUsageRatios(pager, v);

  const auto& tj = v.settings.teleJozuTables;
  // One flag is enough to bring in the rule and the table; with none set both are left out.
  if (tj[0] || tj[1] || tj[2] || tj[3]) {
    pagedLine(pager, kWideRule);
    writeTeleJozuTable(pager, v);
  }
  const auto& tw = v.settings.teleWiseTables;
  if (tw[0] || tw[1]) {
    pagedLine(pager, kWideRule);
    writeTeleWiseTable(pager, v);
  }

  writeFooter(pager, v);
}

}  // namespace yrn
