// The day the budget is passed: the day it was, or the day it will be at the
// period's pace so far. A total reaches the budget as the screen's total
// turns to its warning: at the budget or above it.
#pragma once

#include <optional>

#include "common/date.h"
#include "monitor/accounting/day_figures.h"
#include "monitor/accounting/month_totals.h"
#include "monitor/accounting/status_figures.h"
#include "monitor/config/settings.h"

namespace yrn {

struct BudgetCrossing {
  // The first day of the period whose running total with tax, the base
  // charge included from the first day, reached the budget.
  std::optional<common::Date> crossedOn;
  // While it has not: the first day after today whose projected total
  // (projectedTotal) reaches it, up to the period's last day; none when
  // the forecast stays below the budget.
  std::optional<common::Date> expected;
};

BudgetCrossing budgetCrossing(const Settings& settings, const MonthTotals& totals,
                              const StatusFigures& figures, const PeriodDays& days);

// The same for what the screen shows.
BudgetCrossing budgetCrossing(const StatusView& view);

}  // namespace yrn
