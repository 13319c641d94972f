/*
 * Works out what a discount plan saves on an amount: the plan text picks a row of a constant
 * table, and 64-bit arithmetic on that row gives yen, narrowed to 32 bits at the end.
 */
#include "monitor/tariff/discount_plans.h"

#include "common/wrap.h"

namespace yrn {

const TeleJozuCourse& teleJozuCourseOf(std::string_view plan) {
  const char first = plan.empty() ? '2' : plan[0];
  for (const TeleJozuCourse& course : kTeleJozuCourses) {
    if (course.digit == first) return course;
  }
  // An unknown first character also falls back to the 2000 course.
  return kTeleJozuCourses[0];
}

// On the 2000 course 2500 yen leaves x = 750: 250 fills the bonus and 15 % of the other 500 is 75,
// so 325 in all.
TeleJozuSaving teleJozuSaving(const TeleJozuCourse& c, int64_t amount) {
  const int64_t x = amount - c.fee;
  if (x < c.bonus) return {x, 0};
  const int64_t above = x - c.bonus;
  if (c.band == 0 || above < c.band) return {c.bonus, above * 15 / 100};
  return {c.bonus, c.cap};
}

int32_t teleJozuDiscount(std::string_view plan, int32_t amount) {
  const TeleJozuSaving s = teleJozuSaving(teleJozuCourseOf(plan), amount);
  return common::wrap32(s.block + s.part15);
}

const TeleWisePlan* teleWisePlanOf(std::string_view plan) {
  for (const TeleWisePlan& p : kTeleWisePlans) {
    if (plan == p.text) return &p;
  }
  return nullptr;
}

int32_t teleWiseDiscount(const TeleWisePlan& plan, int32_t amount) {
  const int64_t price = int64_t{amount} * plan.percentPaid / 100 + plan.fee;
  return common::wrap32(amount - price);
}

int32_t teleWiseDiscount(std::string_view plan, int32_t amount) {
  const TeleWisePlan* p = teleWisePlanOf(plan);
  return p ? teleWiseDiscount(*p, amount) : 0;
}

}  // namespace yrn
