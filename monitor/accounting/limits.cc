#include "monitor/accounting/limits.h"

#include "monitor/tariff/calendar.h"

namespace yrn {
using namespace common;

int32_t withTax(int32_t x, uint8_t taxRate) {
  return static_cast<int32_t>(x + int64_t{x} * taxRate / 100);
}

uint16_t daysLeft(const MonthCalendar& calendar, DateValue today) {
  if (today.month == calendar.periodEndMonth) {
    return static_cast<uint16_t>(calendar.periodEndDay - today.day);
  }
  return static_cast<uint16_t>(daysInMonth(today.year, today.month) -
                               today.day + calendar.periodEndDay);
}

}  // namespace yrn
