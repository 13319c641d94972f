/*
 * Adds tax in 64 bits and counts days across at most one month boundary, so callers pass dates
 * inside the period.
 */
#include "monitor/accounting/limits.h"

#include "common/wrap.h"

namespace yrn {

int32_t withTax(int32_t x, uint8_t taxRate) {
  return common::wrap32(x + int64_t{x} * taxRate / 100);
}

uint16_t daysLeft(const MonthCalendar& calendar, common::Date today) {
  if (today.month == calendar.end.month) {
    return static_cast<uint16_t>(calendar.end.day - today.day);
  }
  // For 25 January and an end on 20 February: 31 - 25 + 20 = 26 days.
  return static_cast<uint16_t>(common::daysInMonth(today.year, today.month) -
                               today.day + calendar.end.day);
}

int32_t elapsedDays(const MonthCalendar& calendar, common::Date today) {
  const common::Date start = calendar.start;
  const int32_t days =
      today.month == start.month
          ? today.day - start.day + 1
          : common::daysInMonth(start.year, start.month) - start.day + 1 + today.day;
  return days < 1 ? 1 : days;
}

}  // namespace yrn
