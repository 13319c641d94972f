#include "monitor/tariff/discount_plans.h"

namespace yrn {

const TeleJozuCourse& teleJozuCourseOf(std::string_view plan) {
  const char first = plan.empty() ? '2' : plan[0];
  for (const TeleJozuCourse& course : kTeleJozuCourses) {
    if (course.digit == first) return course;
  }
  return kTeleJozuCourses[0];
}

TeleJozuSaving teleJozuSaving(const TeleJozuCourse& c, int64_t amount) {
  const int64_t x = amount - c.fee;
  if (x < c.bonus) return {x, 0};
  const int64_t above = x - c.bonus;
  if (c.band == 0 || above < c.band) return {c.bonus, above * 15 / 100};
  return {c.bonus, c.cap};
}

int32_t teleJozuDiscount(std::string_view plan, int32_t amount) {
  const TeleJozuSaving s = teleJozuSaving(teleJozuCourseOf(plan), amount);
  return static_cast<int32_t>(s.block + s.part15);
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

}  // namespace yrn
