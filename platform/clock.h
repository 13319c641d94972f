// The local date and time of day from the system clock.
#pragma once

namespace common {

struct LocalTime {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Now, in local time.
LocalTime clockNow();

}  // namespace common
