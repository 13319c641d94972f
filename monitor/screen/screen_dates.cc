/*
 * Writes dates in fixed columns for the screens, taking the year's characters by position: 1994
 * gives 94, 2000 gives 00.
 */
#include "monitor/screen/screen_dates.h"

#include "common/display.h"

namespace yrn {

using namespace common;

std::string shortYear(uint16_t year) {
  const std::string digits = decimalText(year);
  return inField(digits.size() > 2 ? digits.substr(2, 2) : digits, 2);
}

std::string shortDate(Date date) {
  return shortYear(date.year) + "." + twoDigits(date.month) + "." + twoDigits(date.day);
}

}  // namespace yrn
