#include "monitor/tariff/callable.h"

#include "monitor/tariff/day_class.h"
#include "monitor/tariff/time_bands.h"

namespace yrn {

void computeCallableTime(const Settings& settings, CallableTime& callable,
                         int32_t amount, common::Date today, int hour) {
  // The night cell of the first band keeps 255 until the table is configured.
  if (settings.bandUnitTenths[0][kNightTime] == 255) return;

  const int64_t units = amount > 0 ? amount / 10 : 0;
  const DayClass day = dayClassOn(settings.extraHolidays, today);
  callable.dayClass = day == DayClass::Weekday ? '0' : '1';
  // The screen names the band of the hour as on a weekday; the seconds go
  // by the tariff of the day, which on Saturdays and holidays is the night's
  // in the day hours.
  callable.timeBand = static_cast<char>('0' + timeBandAt(hour, DayClass::Weekday));
  callable.teleJozuHours = inTeleJozuHours(hour, day) ? '1' : '0';

  const TimeBand column = timeBandAt(hour, day);
  for (size_t b = 0; b < callable.seconds.size(); ++b) {
    callable.seconds[b] =
        static_cast<int32_t>(units * settings.bandUnitTenths[b][column] / 10);
  }
}

}  // namespace yrn
