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

void addDayAmount(MonthTotals& totals, const MonthCalendar& bounds, int month,
                  int day, int32_t amount) {
  const int offset = periodDayOffset(bounds, month, day);
  if (offset < 0 || offset >= static_cast<int>(totals.dayAmounts.size())) {
    return;
  }
  // A call of 0 yen (a free-dial number) still makes a day with calls.
  totals.dayCalls[static_cast<size_t>(offset)]++;
  common::addTo(totals.dayAmounts[static_cast<size_t>(offset)], amount);
}

}  // namespace yrn
