// The per-day sums of the pass: one slot per day of the period, so that the
// month can be drawn day by day without keeping anything per call.
#pragma once

#include <cstdint>

#include "common/wrap.h"
#include "monitor/accounting/month_totals.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// The slot of a day of the period (daysFromStart): -1 for a day before the
// start in the start month; a day past the last slot gives the number of
// slots.
int periodDayOffset(const MonthCalendar& bounds, int month, int day);

// Adds the amount to the slot and counts the call there; a slot beyond the
// last is left out. Inline: it is a step of every counted call.
inline void addDayAmount(MonthTotals& totals, int slot, int32_t amount) {
  if (slot < 0 || slot >= static_cast<int>(totals.dayAmounts.size())) return;
  // A call of 0 yen (a free-dial number) still makes a day with calls.
  totals.dayCalls[static_cast<size_t>(slot)]++;
  common::addTo(totals.dayAmounts[static_cast<size_t>(slot)], amount);
}

}  // namespace yrn
