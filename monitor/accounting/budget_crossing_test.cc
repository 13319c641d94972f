#include "monitor/accounting/budget_crossing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace yrn {

using namespace common;

namespace {

// A period of 21 March to 20 April 1994 (31 days), base charge 1000, no
// tax: the calls of each day as (day of the period, yen).
struct Case {
  const char* name;
  int32_t budget;
  Date today;
  std::vector<std::pair<int, int32_t>> calls;
  std::optional<Date> crossedOn;
  std::optional<Date> expected;
  int32_t daysElapsed;
};

BudgetCrossing crossingOf(const Case& c, StatusFigures& f) {
  Settings s;
  s.baseCharge = 1000;
  s.taxRate = 0;
  s.budget = c.budget;
  MonthTotals t;
  t.total = s.baseCharge;
  for (const auto& [day, yen] : c.calls) {
    t.dayAmounts[static_cast<size_t>(day)] += yen;
    t.dayCalls[static_cast<size_t>(day)]++;
    t.total += yen;
  }
  const MonthCalendar period{{1994, 3, 21}, {1994, 4, 20}};
  f = statusFigures(s, t, period, c.today);
  return budgetCrossing(s, t, f, periodDays(s, t, period, c.today));
}

}  // namespace

TEST(BudgetCrossing, TheDayPassedOrTheDayItWillBe) {
  for (const Case& c : std::initializer_list<Case>{
           // 1000 + 300 on the 2nd day reaches 1200 there.
           {"over already", 1200, {1994, 3, 25}, {{0, 100}, {1, 300}, {4, 50}},
            Date{1994, 3, 22}, std::nullopt, 5},
           // Exactly at the budget counts, as on the screen.
           {"at the budget", 1400, {1994, 3, 25}, {{1, 400}}, Date{1994, 3, 22}, std::nullopt, 5},
           // The base charge alone reaches it: the first day.
           {"base charge alone", 1000, {1994, 3, 25}, {}, Date{1994, 3, 21}, std::nullopt, 5},
           // 500 in 5 days, 100 a day: 1500 now, 2000 after 5 days more.
           {"forecast over", 2000, {1994, 3, 25}, {{0, 200}, {3, 300}},
            std::nullopt, Date{1994, 3, 30}, 5},
           // Reached across the month's end, on the period's last day.
           {"on the last day", 4100, {1994, 3, 25}, {{0, 500}},
            std::nullopt, Date{1994, 4, 20}, 5},
           // 1000 + 500 + 100 a day for 26 days = 4100, below 4200.
           {"forecast under", 4200, {1994, 3, 25}, {{0, 500}}, std::nullopt, std::nullopt, 5},
           // Day one: one day of pace, 300 a day; 1300 + 300 × 3 reaches 2200.
           {"day one", 2200, {1994, 3, 21}, {{0, 300}}, std::nullopt, Date{1994, 3, 24}, 1},
           // Day one without a call: no pace, no day expected.
           {"day one, no call", 2000, {1994, 3, 21}, {}, std::nullopt, std::nullopt, 1},
           // The last day, not reached: nothing is left to expect.
           {"last day", 9000, {1994, 4, 20}, {{0, 500}}, std::nullopt, std::nullopt, 31},
       }) {
    StatusFigures f;
    const BudgetCrossing crossing = crossingOf(c, f);
    EXPECT_EQ(crossing.crossedOn, c.crossedOn) << c.name;
    EXPECT_EQ(crossing.expected, c.expected) << c.name;
    EXPECT_EQ(f.daysElapsed, c.daysElapsed) << c.name;
    // A day is expected exactly when the forecast reaches the budget.
    if (!crossing.crossedOn) {
      EXPECT_EQ(crossing.expected.has_value(), f.forecast >= c.budget) << c.name;
    }
  }
}

}  // namespace yrn
