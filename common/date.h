// Dates of the Gregorian calendar, and the two-digit years of old logs.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace common {

struct Date {
  uint16_t year = 0;  // with its century
  uint8_t month = 0;
  uint8_t day = 0;
  auto operator<=>(const Date&) const = default;
};

// "YYYY-MM-DD".
std::string isoDateText(Date date);

// The date of a clock reading.
Date dateOf(const LocalTime& now);

bool isLeapYear(int year);
// 28 to 31; 31 for a month outside 1 to 12.
int daysInMonth(int year, int month);
// The day before: day 0 is the last day of the month before, month 0
// December of the year before.
Date previousDay(Date date);
// 0 for Sunday ... 6 for Saturday.
int dayOfWeek(Date date);

// The full year of a two-digit year: 00 to 79 are 2000 to 2079, 80 to 99 are
// 1980 to 1999. The terminal programs are of the 1990s, so no log is older.
constexpr int fullYearOf(int twoDigits) {
  return twoDigits < 80 ? 2000 + twoDigits : 1900 + twoDigits;
}

}  // namespace common
