// The JSON of --months and --days: every period of the logs as the array
// "months", the period day by day as the array "days".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/accounting/day_figures.h"
#include "monitor/accounting/months_pass.h"
#include "monitor/config/settings.h"
#include "monitor/export/json_parts.h"

namespace yrn {

// Adds "days_start" (what no day holds, the base charge: "amount" and
// "total_with_tax") and "days" (each day: "date", "calls", "amount",
// "total_with_tax", "budget_share") to the document.
void addDaysJson(Json& doc, const PeriodDays& days);

// The document of a --months run: "version", "complete" (true), "exit_code",
// "budget", "base_charge", "tax_rate", "months" (each period: "start",
// "end", "access_count", "total", "tax", "total_with_tax",
// "telejozu_total_with_tax", "telewise_total_with_tax",
// "budget_difference", "over_budget", "percent_of_budget"), with `days`
// the days of today's period, then "bad_line_count", "fee_logs" and
// "messages".
std::string monthsJson(const Settings& settings, const std::vector<PeriodTotals>& periods,
                       const PeriodDays* days, uint16_t badLineCount,
                       const std::vector<std::string>& feeLogs, int exitCode,
                       const std::vector<std::string>& messages);

}  // namespace yrn
