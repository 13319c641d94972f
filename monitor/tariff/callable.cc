#include "monitor/tariff/callable.h"

#include "monitor/tariff/calendar.h"

namespace yrn {

std::string bandCodeNow(int hour) {
  if (hour >= 8 && hour <= 18) return "00";
  if (hour >= 19 && hour <= 21) return "10";
  if (hour == 22) return "11";
  return "21";
}

void computeCallableTime(const Settings& settings, CallableTime& callable,
                         int32_t amount, common::Date today, int hour) {
  // The night cell of the first band keeps 255 until the table is configured.
  if (settings.bandUnitTenths[0][1] == 255) return;

  const int64_t units = amount > 0 ? amount / 10 : 0;
  const int dow = common::dayOfWeek(today);
  const bool offDay = dow == 6 || dow == 0 || isHoliday(settings.extraHolidays, today);
  const std::string code = bandCodeNow(hour);

  callable.dayClass = offDay ? '1' : '0';
  callable.timeBand = code[0];
  // Saturdays, Sundays and holidays lie in TeleJozu hours all day.
  callable.teleJozuHours = offDay ? '1' : code[1];

  // The day hours of an off day are charged at the night tariff.
  int column = code[0] - '0';
  if (column == 0 && offDay) column = 1;
  for (size_t b = 0; b < callable.seconds.size(); ++b) {
    callable.seconds[b] =
        static_cast<int32_t>(units * settings.bandUnitTenths[b][column] / 10);
  }
}

}  // namespace yrn
