// The sums of money and time are signed 32-bit, as they were in the logs'
// era: a sum that leaves the range wraps as a 32-bit sum does, never into
// undefined behaviour.
#pragma once

#include <cstdint>

namespace common {

// The value reduced to 32 bits, two's complement.
constexpr int32_t wrap32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// sum := sum + amount, wrapping.
constexpr void addTo(int32_t& sum, int64_t amount) {
  sum = wrap32(int64_t{sum} + amount);
}

}  // namespace common
