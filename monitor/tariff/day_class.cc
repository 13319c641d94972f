#include "monitor/tariff/day_class.h"

#include "monitor/tariff/calendar.h"

namespace yrn {

DayClass dayClassOf(DayClassCache& cache, std::string_view extraHolidays,
                    common::Date date) {
  if (cache.extraHolidays != extraHolidays) {
    // Another list: every remembered class may have changed.
    for (DayClassCache::Entry& entry : cache.byDay) entry.known = false;
    cache.extraHolidays.assign(extraHolidays);
  }
  DayClassCache::Entry& entry = cache.byDay[date.day % cache.byDay.size()];
  if (entry.known && entry.date == date) return entry.dayClass;
  entry.dayClass.holiday = isHoliday(extraHolidays, date);
  entry.dayClass.saturday = common::dayOfWeek(date) == 6;
  entry.date = date;
  entry.known = true;
  return entry.dayClass;
}

}  // namespace yrn
