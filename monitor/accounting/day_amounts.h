// The per-day sums of the pass: one slot per day of the period, so that the
// month can be drawn day by day without keeping anything per call.
#pragma once

#include <cstdint>

#include "monitor/accounting/month_totals.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// The slot of a day of the period (daysFromStart): -1 for a day before the
// start in the start month; a day past the last slot gives the number of
// slots.
int periodDayOffset(const MonthCalendar& bounds, int month, int day);

// Adds the amount to the slot and counts the call there; a slot beyond the
// last is left out.
void addDayAmount(MonthTotals& totals, int slot, int32_t amount);

}  // namespace yrn
