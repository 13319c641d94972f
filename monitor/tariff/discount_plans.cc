#include "monitor/tariff/discount_plans.h"

namespace {

struct TeleJozuCourse {
  int32_t fee;    // monthly fee F
  int32_t bonus;  // A: the block covered less the fee
  int32_t band;   // B: width of the 15 % band, 0 for no limit
  int32_t cap;    // C: 15 % of B
};

TeleJozuCourse courseOf(std::string_view plan) {
  char first = plan.empty() ? '2' : plan[0];
  switch (first) {
    case '3': return {2600, 400, 2000, 300};
    case '5': return {4300, 700, 3000, 450};
    case '8': return {6850, 1150, 0, 0};
    default: return {1750, 250, 1000, 150};
  }
}

}  // namespace

int32_t teleJozuDiscount(std::string_view plan, int32_t amount) {
  const TeleJozuCourse c = courseOf(plan);
  const int64_t x = int64_t{amount} - c.fee;
  if (x < c.bonus) return static_cast<int32_t>(x);
  const int64_t above = x - c.bonus;
  if (c.band == 0 || above < c.band) {
    return static_cast<int32_t>(c.bonus + above * 15 / 100);
  }
  return c.bonus + c.cap;
}

int32_t teleWiseDiscount(std::string_view plan, int32_t amount) {
  int64_t price;
  if (plan == "10") {
    price = int64_t{amount} * 9 / 10 + 550;
  } else if (plan == "15") {
    price = int64_t{amount} * 85 / 100 + 1550;
  } else {
    return 0;
  }
  return static_cast<int32_t>(amount - price);
}
