// The first and last day of the current accounting month.
#pragma once

#include <cstdint>

namespace yrn {

struct MonthCalendar {
  uint16_t periodStartYear = 0;
  uint8_t periodStartMonth = 0;
  uint8_t periodStartDay = 0;
  uint16_t periodEndYear = 0;
  uint8_t periodEndMonth = 0;
  uint8_t periodEndDay = 0;
};

}  // namespace yrn
