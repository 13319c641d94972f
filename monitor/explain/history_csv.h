// The --days and --months tables as CSV (UTF-8, LF, a header row of
// English names, dates as YYYY-MM-DD, plain numbers), the rows the JSON
// document gives in "days" and "months".
#pragma once

#include <string>
#include <vector>

#include "monitor/accounting/day_figures.h"
#include "monitor/accounting/months_pass.h"
#include "monitor/config/settings.h"

namespace yrn {

std::string daysCsv(const PeriodDays& days);
std::string monthsCsv(const Settings& settings, const std::vector<PeriodTotals>& periods);

}  // namespace yrn
