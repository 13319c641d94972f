// The table of the accounting period day by day (--days): the base charge
// as the start, then each day with its calls, its charges, the running total
// with tax, the budget's share of the days so far and how far the total is
// above (+) or below that share. At most 78 columns.
#pragma once

#include "common/pager.h"
#include "monitor/accounting/day_figures.h"
#include "monitor/config/settings.h"

namespace yrn {

void showDaysTable(common::Pager& pager, const Settings& settings, const PeriodDays& days);

}  // namespace yrn
