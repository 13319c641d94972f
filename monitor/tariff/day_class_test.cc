#include "monitor/tariff/day_class.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "monitor/tariff/calendar.h"

namespace yrn {
using namespace common;

namespace {

Date date(int y, int m, int d) {
  return {static_cast<uint16_t>(y), static_cast<uint8_t>(m),
          static_cast<uint8_t>(d)};
}

}  // namespace

// One cache asked in turn for dates and lists, repeated and changed: every
// answer is the one worked out afresh.
TEST(DayClassOf, AnswersAsIsHolidayAndDayOfWeekWhateverWasAskedBefore) {
  struct Ask { Date date; const char* holidays; };
  DayClassCache cache;
  for (const Ask& a : std::initializer_list<Ask>{
           {date(1994, 3, 19), ""},      // Saturday
           {date(1994, 3, 19), ""},      // the same again
           {date(1994, 3, 20), ""},      // Sunday
           {date(1994, 3, 21), ""},      // Monday
           {date(1994, 3, 21), "03/21;"},  // the same day, now a holiday
           {date(1994, 3, 21), "03/21;"},
           {date(1994, 3, 21), ""},      // the list emptied again
           {date(1994, 3, 22), "03/20;"},  // no substitute: 20th is a Sunday
           {date(1994, 3, 21), "03/20;"},  // ... whose Monday is the day off
           {date(1995, 3, 21), "03/20;"},  // same month and day, other year
           {date(1994, 5, 3), ""},       // Constitution Day
           {date(1994, 1, 1), "01/01;"}}) {
    const DayClass got = dayClassOf(cache, a.holidays, a.date);
    EXPECT_EQ(got.holiday, isHoliday(a.holidays, a.date))
        << a.date.year << "/" << int{a.date.month} << "/" << int{a.date.day}
        << " [" << a.holidays << "]";
    EXPECT_EQ(got.saturday, dayOfWeek(a.date) == 6);
  }
}

}  // namespace yrn
