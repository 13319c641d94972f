#include "common/date.h"

#include <array>
#include <cstdio>

namespace common {

Date dateOf(const LocalTime& now) {
  return {static_cast<uint16_t>(now.year), static_cast<uint8_t>(now.month),
          static_cast<uint8_t>(now.day)};
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30,
                                                   31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  if (month == 2 && isLeapYear(year)) return 29;
  return kLengths[month - 1];
}

Date previousDay(Date date) {
  if (date.day > 1) {
    return {date.year, date.month, static_cast<uint8_t>(date.day - 1)};
  }
  if (date.month <= 1) return {static_cast<uint16_t>(date.year - 1), 12, 31};
  const int month = date.month - 1;
  return {date.year, static_cast<uint8_t>(month),
          static_cast<uint8_t>(daysInMonth(date.year, month))};
}

int dayOfWeek(Date date) {
  // Zeller's congruence; January and February count as months 13 and 14 of
  // the year before. 400 years later the weekdays repeat, which keeps the
  // year positive for any date.
  int year = date.year + 400;
  int month = date.month;
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  const int k = year % 100, j = year / 100;
  const int h = (date.day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;
  // h counts from Saturday.
  return (h + 6) % 7;
}

std::string isoDateText(Date d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100,
                d.day % 100);
  return text;
}

}  // namespace common
