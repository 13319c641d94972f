/*
 * Turns a computed status into one semicolon-separated line. The figures are read as they stand in
 * the view; the budget crossing is worked out here.
 */
#include "monitor/export/oneline.h"

#include <optional>

#include "common/date.h"

#include "monitor/accounting/budget_crossing.h"
#include "monitor/tariff/calendar.h"

namespace yrn {

using common::isoDateText;

namespace {

std::string dateOrEmpty(const std::optional<common::Date>& date) {
  return date ? isoDateText(*date) : std::string();
}

}  // namespace

std::string onelineText(const StatusView& v, bool overTodayLimit) {
  const StatusFigures& f = v.figures;
  const BudgetCrossing crossing = budgetCrossing(v);
  std::string line;
  for (const std::string& field :
       {isoDateText(dateOfPeriodDay(f.period, 0)), isoDateText(f.period.end),
        isoDateText(f.today), std::to_string(v.settings.budget), std::to_string(v.totals.total),
        std::to_string(f.totalWithTax), std::to_string(f.todayWithTax),
        std::to_string(v.totals.todayLimit), std::to_string(f.forecast),
        std::string(overTodayLimit ? "1" : "0"), dateOrEmpty(crossing.crossedOn),
        dateOrEmpty(crossing.expected), std::to_string(f.daysElapsed)}) {
    // Tests the line so far, not the field: the leading date makes it non-empty, so a missing
    // crossing date still keeps its place, as in "1;;;12".
    if (!line.empty()) line += ';';
    line += field;
  }
  return line + "\n";
}

}  // namespace yrn
