/*
 * Sorts dates into tariff classes and fills a period's lookup table. The table is filled by the
 * same function that answers for dates outside it, so both routes agree.
 */
#include "monitor/tariff/day_class.h"

namespace yrn {

DayClass dayClassOn(std::string_view extraHolidays, common::Date date) {
  if (isHoliday(extraHolidays, date)) return DayClass::Holiday;
  // Sundays were already caught by the holiday test, so only Saturday is left to tell apart.
  return common::dayOfWeek(date) == 6 ? DayClass::Saturday : DayClass::Weekday;
}

CountedDay countedDayOf(const MonthCalendar& bounds, std::string_view extraHolidays,
                        common::Date date) {
  const int slot = countedSlot(bounds, date);
  if (slot < 0) return {};
  return {static_cast<int8_t>(slot), dayClassOn(extraHolidays, date)};
}

CountedDays countedDays(const MonthCalendar& bounds, std::string_view extraHolidays) {
  CountedDays period;
  period.bounds = bounds;
  for (unsigned year = 0; year < 2; ++year) {
    for (unsigned month = 0; month < 2; ++month) {
      for (unsigned day = 0; day < 32; ++day) {
        const common::Date date{static_cast<uint16_t>(bounds.start.year + year),
                                month == 0 ? bounds.start.month : bounds.end.month,
                                static_cast<uint8_t>(day)};
        // For a period from December 1993 to January 1994, 5 January 1994 goes to (1 * 2 + 1) * 32
        // + 5 = 101, the index countedDayIn reads.
        period.dates[(year * 2 + month) * 32 + day] = countedDayOf(bounds, extraHolidays, date);
      }
    }
  }
  return period;
}

}  // namespace yrn
