#include "monitor/accounting/day_figures.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace yrn {

using namespace common;

namespace {

// A period of 21 March to 20 April with base charge 1000, tax 3 % and a
// budget of 6000: calls on its 1st, 3rd (one free call) and 12th day.
struct Month {
  Settings settings;
  MonthTotals totals;
  MonthCalendar period{{1994, 3, 21}, {1994, 4, 20}};
  Month() {
    settings.baseCharge = 1000;
    settings.budget = 6000;
    totals.dayAmounts[0] = 100;
    totals.dayCalls[0] = 2;
    totals.dayCalls[2] = 1;
    totals.dayAmounts[11] = 250;
    totals.dayCalls[11] = 1;
    totals.total = 1000 + 100 + 250;
  }
};

}  // namespace

TEST(PeriodDays, TheStartAndTheDaysSumToTheTotal) {
  const Month m;
  const PeriodDays p = periodDays(m.settings, m.totals, m.period, {1994, 3, 25});
  EXPECT_EQ(p.periodDays, 31);
  EXPECT_EQ(p.todayOffset, 4);
  EXPECT_EQ(p.startAmount, 1000);
  EXPECT_EQ(p.startWithTax, 1030);
  // Up to the last day with calls, which lies after today (a clock set back).
  ASSERT_EQ(p.days.size(), 12u);
  int64_t sum = p.startAmount;
  for (const DayFigures& d : p.days) sum += d.amount;
  EXPECT_EQ(sum, m.totals.total);
  EXPECT_EQ(p.days.back().totalWithTax, 1390);  // the screen's total with tax

  struct Want { size_t at; Date date; uint16_t calls; bool hasCalls; int32_t amount, total, share; };
  for (const Want& w : {Want{0, {1994, 3, 21}, 2, true, 100, 1133, 193},
                        Want{1, {1994, 3, 22}, 0, false, 0, 1133, 387},
                        Want{2, {1994, 3, 23}, 1, true, 0, 1133, 580},
                        Want{10, {1994, 3, 31}, 0, false, 0, 1133, 2129},
                        Want{11, {1994, 4, 1}, 1, true, 250, 1390, 2322}}) {
    const DayFigures& d = p.days[w.at];
    EXPECT_EQ(d.date, w.date) << w.at;
    EXPECT_EQ(d.calls, w.calls) << w.at;
    EXPECT_EQ(d.hasCalls, w.hasCalls) << w.at;
    EXPECT_EQ(d.amount, w.amount) << w.at;
    EXPECT_EQ(d.totalWithTax, w.total) << w.at;
    EXPECT_EQ(d.budgetShare, w.share) << w.at;
  }
}

TEST(PeriodDays, UpToTodayWhenNoLaterDayHasCalls) {
  Month m;
  m.totals.dayAmounts[11] = 0;
  m.totals.dayCalls[11] = 0;
  m.totals.total = 1100;
  const PeriodDays p = periodDays(m.settings, m.totals, m.period, {1994, 4, 20});
  ASSERT_EQ(p.days.size(), 31u);
  EXPECT_EQ(p.days.back().date, (Date{1994, 4, 20}));
  EXPECT_EQ(p.days.back().budgetShare, 6000);  // the whole budget on the last day
  EXPECT_EQ(p.days.back().totalWithTax, 1133);
}

}  // namespace yrn
