/*
 * Checks the date-to-slot mapping alone on fixed periods, then feeds its results to addDayAmount
 * and reads the sums and call counts back from one MonthTotals.
 */
#include "monitor/accounting/day_amounts.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace yrn {

namespace {

MonthCalendar period(int sy, int sm, int sd, int ey, int em, int ed) {
  auto date = [](int y, int m, int d) {
    return common::Date{static_cast<uint16_t>(y), static_cast<uint8_t>(m),
                        static_cast<uint8_t>(d)};
  };
  return {date(sy, sm, sd), date(ey, em, ed)};
}

}  // namespace

TEST(PeriodDayOffset, CountsFromTheFirstDay) {
  struct Case {
    MonthCalendar bounds;
    int month, day, want;
  };
  const MonthCalendar whole = period(1994, 3, 1, 1994, 3, 31);
  // 21 to 28 February take slots 0 to 7, so day d of March lands in slot 7 + d.
  const MonthCalendar split = period(1994, 2, 21, 1994, 3, 20);
  // The eleven days left in December fill slots 0 to 10, so 1 January follows at 11 across the
  // change of year.
  const MonthCalendar newYear = period(1993, 12, 21, 1994, 1, 20);
  // January's 31 days put 28 February at 31 + 27 = 58, which must still be a slot of its own.
  const MonthCalendar longOne = period(1994, 1, 1, 1994, 2, 28);
  for (const Case& c : std::initializer_list<Case>{
           {whole, 3, 1, 0},
           {whole, 3, 31, 30},
           {split, 2, 21, 0},
           {split, 2, 28, 7},
           {split, 3, 1, 8},     // February 1994 has 28 days
           {split, 3, 20, 27},
           {split, 2, 20, -1},
           {newYear, 12, 31, 10},
           {newYear, 1, 1, 11},
           {longOne, 2, 28, 58},  // explicit start dates: two whole months
       }) {
    EXPECT_EQ(periodDayOffset(c.bounds, c.month, c.day), c.want)
        << c.month << "/" << c.day;
  }
}

TEST(AddDayAmount, SumsEachDayInItsSlot) {
  MonthTotals t;
  const MonthCalendar split = period(1994, 2, 21, 1994, 3, 20);
  addDayAmount(t, periodDayOffset(split, 2, 21), 30);
  addDayAmount(t, periodDayOffset(split, 2, 21), 20);
  addDayAmount(t, periodDayOffset(split, 3, 20), 110);
  addDayAmount(t, periodDayOffset(split, 2, 20), 999);  // before the period: no slot
  EXPECT_EQ(t.dayAmounts[0], 50);
  EXPECT_EQ(t.dayAmounts[27], 110);
  // Adding up every slot shows that the 999 went nowhere: 50 + 110 = 160.
  int32_t sum = 0;
  for (int32_t v : t.dayAmounts) sum += v;
  EXPECT_EQ(sum, 160);
  // The calls are counted in the same slots, a call of 0 yen as well.
  addDayAmount(t, periodDayOffset(split, 3, 1), 0);
  EXPECT_EQ(t.dayCalls[0], 2);
  EXPECT_EQ(t.dayCalls[8], 1);
  EXPECT_EQ(t.dayCalls[27], 1);
  // Two calls on the first day and one each on 1 and 20 March; the dropped one is not counted
  // either.
  int calls = 0;
  for (uint16_t n : t.dayCalls) calls += n;
  EXPECT_EQ(calls, 4);
}

}  // namespace yrn
