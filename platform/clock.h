// The local date and hour from the system clock.
#pragma once

namespace common {

struct LocalTime {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  int hour = 0;
};

// Now, in local time.
LocalTime clockNow();

}  // namespace common
