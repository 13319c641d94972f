#include "monitor/accounting/day_amounts.h"

#include "common/wrap.h"
#include "monitor/tariff/calendar.h"

namespace yrn {

int periodDayOffset(const MonthCalendar& bounds, int month, int day) {
  const int offset = daysFromStart(bounds, month, day);
  const int slots = static_cast<int>(MonthTotals{}.dayAmounts.size());
  if (offset < 0) return -1;
  return offset < slots ? offset : slots;
}

void addDayAmount(MonthTotals& totals, int slot, int32_t amount) {
  if (slot < 0 || slot >= static_cast<int>(totals.dayAmounts.size())) return;
  // A call of 0 yen (a free-dial number) still makes a day with calls.
  totals.dayCalls[static_cast<size_t>(slot)]++;
  common::addTo(totals.dayAmounts[static_cast<size_t>(slot)], amount);
}

}  // namespace yrn
