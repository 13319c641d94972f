// The class of the moment and the seconds of calling left today per
// distance band.
#pragma once

#include <array>
#include <cstdint>

namespace yrn {

struct CallableTime {
  char dayClass = '0';       // '1' on Saturdays, Sundays and holidays
  char timeBand = '0';       // '0' day, '1' night, '2' late night
  char teleJozuHours = '0';  // '1' in TeleJozu hours
  std::array<int32_t, 10> seconds{};  // distance bands 1 to 10
};

}  // namespace yrn
