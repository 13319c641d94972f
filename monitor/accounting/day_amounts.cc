#include "monitor/accounting/day_amounts.h"

#include "monitor/tariff/calendar.h"

namespace yrn {
using namespace common;

int periodDayOffset(const MonthCalendar& bounds, int month, int day) {
  int offset;
  if (month == bounds.periodStartMonth) {
    offset = day - bounds.periodStartDay;
  } else {
    offset = daysInMonth(bounds.periodStartYear, bounds.periodStartMonth) -
             bounds.periodStartDay + day;
  }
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
  int32_t& slot = totals.dayAmounts[static_cast<size_t>(offset)];
  // Wraps like the other 32-bit sums of the pass.
  slot = static_cast<int32_t>(static_cast<uint32_t>(slot) +
                              static_cast<uint32_t>(amount));
}

}  // namespace yrn
