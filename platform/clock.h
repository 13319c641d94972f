// Local date and hour from the system clock.
#pragma once

#include <cstdint>

struct DateValue {
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t day = 0;
};

// Today's local date.
DateValue clockToday();
// The local hour of now, 0 to 23.
int clockHour();
