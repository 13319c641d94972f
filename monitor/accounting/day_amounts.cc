/*
 * Turns a date into a slot number, keeping days before the start apart from days past the last
 * slot.
 */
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

}  // namespace yrn
