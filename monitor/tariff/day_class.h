// The day class of a call's date: a weekday, a Saturday or a holiday, the
// days the tariff and the discount bands tell apart.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/date.h"
#include "monitor/tariff/calendar.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// Saturdays and holidays take the night tariff in the day hours and lie in
// TeleJozu hours all day; a holiday (isHoliday: Sundays, the national, the
// temporary and the substitute holidays) that falls on a Saturday counts as
// a holiday.
enum class DayClass : uint8_t { Weekday, Saturday, Holiday };

DayClass dayClassOn(std::string_view extraHolidays, common::Date date);

// What the count of a period asks of a call's date: the slot it puts the
// date in (countedSlot, -1 for a date it leaves out) and the date's class.
struct CountedDay {
  int8_t slot = -1;
  DayClass dayClass = DayClass::Weekday;
};

// The counted days of the dates a period's calls nearly always have, worked
// out once when its count begins: every day of its start and end months in
// its start year and the year after.
struct CountedDays {
  MonthCalendar bounds;
  std::array<CountedDay, 2 * 2 * 32> dates{};  // [year - start year][start or end month][day]
};

CountedDays countedDays(const MonthCalendar& bounds, std::string_view extraHolidays);

CountedDay countedDayOf(const MonthCalendar& bounds, std::string_view extraHolidays,
                        common::Date date);

// countedDayOf the date, from the table where the date is in it. Every slot
// is below 62.
inline CountedDay countedDayIn(const CountedDays& period, std::string_view extraHolidays,
                               const common::Date& date) {
  const unsigned year = static_cast<unsigned>(date.year - period.bounds.start.year);
  if (year > 1 || date.day > 31) return countedDayOf(period.bounds, extraHolidays, date);
  unsigned month = 0;
  if (date.month == period.bounds.start.month) {
    month = 0;
  } else if (date.month == period.bounds.end.month) {
    month = 1;
  } else {
    return {};  // a period holds days of its two months only
  }
  return period.dates[(year * 2 + month) * 32 + date.day];
}

}  // namespace yrn
