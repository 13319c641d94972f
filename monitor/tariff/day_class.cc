#include "monitor/tariff/day_class.h"

namespace yrn {
using namespace common;

DayClass dayClassOf(DayClassCache& cache, std::string_view extraHolidays,
                    CalendarDate date) {
  if (cache.extraHolidays != extraHolidays) {
    // Another list: every remembered class may have changed.
    for (DayClassCache::Entry& entry : cache.byDay) entry.known = false;
    cache.extraHolidays.assign(extraHolidays);
  }
  DayClassCache::Entry& entry = cache.byDay[date.day % cache.byDay.size()];
  if (entry.known && entry.date.year == date.year &&
      entry.date.month == date.month && entry.date.day == date.day) {
    return entry.dayClass;
  }
  entry.dayClass.holiday = isHoliday(extraHolidays, date);
  entry.dayClass.saturday = dayOfWeek(date) == 6;
  entry.date = date;
  entry.known = true;
  return entry.dayClass;
}

}  // namespace yrn
