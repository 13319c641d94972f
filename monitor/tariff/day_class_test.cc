#include "monitor/tariff/day_class.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "monitor/tariff/calendar.h"

namespace yrn {

using namespace common;

// The table gives, for every date of three years around the period, what the
// date itself gives: the slot of the count's test and the class of its own
// date. Among the periods one runs over the new year, one is a leap
// February, one, from explicit start dates, holds January and March, and
// three start on a day their first month lacks.
TEST(CountedDays, EveryDateCountsAsItsOwnDate) {
  for (const MonthCalendar& period : std::initializer_list<MonthCalendar>{
           {{1994, 2, 21}, {1994, 3, 20}},
           {{1993, 12, 20}, {1994, 1, 19}},
           {{1996, 2, 1}, {1996, 2, 29}},
           {{1994, 1, 1}, {1994, 3, 31}},
           {{1997, 2, 31}, {1997, 3, 30}},
           {{1997, 2, 29}, {1997, 3, 28}},
           {{1997, 4, 31}, {1997, 5, 30}}}) {
    for (const char* holidays : {"", "03/21;01/02;"}) {
      const CountedDays days = countedDays(period, holidays);
      int counted = 0;
      for (uint16_t year = period.start.year - 1; year <= period.start.year + 1; ++year) {
        for (uint8_t month = 1; month <= 12; ++month) {
          for (uint8_t day = 0; day <= 33; ++day) {
            const Date d{year, month, day};
            const CountedDay got = countedDayIn(days, holidays, d);
            const std::string where = std::to_string(year) + "/" + std::to_string(month) +
                                      "/" + std::to_string(day) + " [" + holidays + "]";
            ASSERT_EQ(got.slot, countedSlot(period, d)) << where;
            if (got.slot < 0) continue;
            ++counted;
            const DayClass want = isHoliday(holidays, d)  ? DayClass::Holiday
                                  : dayOfWeek(d) == 6     ? DayClass::Saturday
                                                          : DayClass::Weekday;
            EXPECT_EQ(got.dayClass, want) << where;
          }
        }
      }
      EXPECT_GT(counted, 27);
    }
  }
}

}  // namespace yrn
