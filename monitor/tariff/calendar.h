// Accounting periods, holidays and day classes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/tariff/month_calendar.h"
#include "monitor/driver/run_state.h"

namespace yrn {
using namespace common;

struct CalendarDate {
  uint16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
};

inline CalendarDate calendarDateOf(DateValue d) {
  return {d.year, static_cast<uint8_t>(d.month), static_cast<uint8_t>(d.day)};
}

// The accounting period that contains the date, from the start day or the
// explicit start dates ("mm/dd"). An end day beyond the length of its month
// (start day 30 in February) is the last day of that month.
MonthCalendar computePeriod(uint8_t startDay, CalendarDate date,
                            const std::vector<std::string>& startDates);

// Sundays, the fixed national holidays, the temporary holidays of the list
// ("mm/dd;" entries, up to the first empty one) and their substitute
// holidays (the day after such a holiday that falls on a Sunday).
bool isHoliday(std::string_view extraHolidays, CalendarDate date);

// 0 for Sunday ... 6 for Saturday.
int dayOfWeek(CalendarDate date);
bool isLeapYear(int year);
// 28 to 31; 31 for a month outside 1 to 12.
int daysInMonth(int year, int month);
CalendarDate previousDay(CalendarDate date);
int32_t secondsOf(int hours, int minutes, int seconds);

}  // namespace yrn
