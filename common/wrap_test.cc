/*
 * Checks that sums wrap at both ends of the 32-bit range and that a wrapped sum can be taken back.
 */
#include "common/wrap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace common {

TEST(Wrap32, SumsWrapAsThirtyTwoBitSumsDo) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(wrap32(int64_t{kMax} + 1), kMin);
  EXPECT_EQ(wrap32(int64_t{kMin} - 1), kMax);
  EXPECT_EQ(wrap32(0x1'0000'0005), 5);
  int32_t sum = kMax - 10;
  addTo(sum, 20);
  // The first 10 reach kMax, the eleventh step lands on kMin, and nine remain.
  EXPECT_EQ(sum, kMin + 9);
  addTo(sum, -20);
  EXPECT_EQ(sum, kMax - 10);
}

}  // namespace common
