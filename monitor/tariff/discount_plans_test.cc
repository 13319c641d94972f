/*
 * Checks both discounts against tables of plan, amount and expected yen, including amounts at the
 * points where the TeleJozu formula changes.
 */
#include "monitor/tariff/discount_plans.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace yrn {


// On the 2000 course 2999 yen lies 999 beyond the block, and 149.85 truncates to 149, giving 399;
// one yen more reaches the cap of 150.
TEST(TeleJozuDiscount, FollowsTheCourseTable) {
  struct Case { const char* plan; int32_t amount; int32_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"2000", 0, -1750}, {"2000", 1750, 0}, {"2000", 1900, 150},
           {"2000", 2000, 250}, {"2000", 2500, 325}, {"2000", 2999, 399},
           {"2000", 3000, 400}, {"2000", 10000, 400}, {"", 2500, 325},
           {"3000", 2600, 0}, {"3000", 5000, 700}, {"5000", 9999, 1150},
           {"8000", 8000, 1150}, {"8000", 10000, 1450}}) {
    EXPECT_EQ(teleJozuDiscount(c.plan, c.amount), c.want)
        << c.plan << " " << c.amount;
  }
}

// Plan 15 on 10000 yen costs 8500 plus the 1550 fee, 50 more than without it, hence the negative
// result.
TEST(TeleWiseDiscount, IsExactAndIncludesTheFee) {
  struct Case { const char* plan; int32_t amount; int32_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"10", 1000, -450}, {"10", 10000, 450}, {"10", 0, -550},
           {"15", 10000, -50}, {"15", 20000, 1450}, {"", 10000, 0},
           // 90 % of 8130 is 7317 exactly: no yen is lost to rounding.
           {"10", 8130, 8130 - (7317 + 550)}}) {
    EXPECT_EQ(teleWiseDiscount(c.plan, c.amount), c.want)
        << c.plan << " " << c.amount;
  }
}

}  // namespace yrn
