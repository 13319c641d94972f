#include "monitor/accounting/status_figures.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "common/wrap.h"
#include "monitor/accounting/limits.h"

namespace yrn {

using namespace common;

TEST(MonthForecast, ScalesTheUsageBeyondTheBaseCharge) {
  struct Case {
    const char* what;
    MonthCalendar period;
    Date today;
    int32_t total;
    int32_t baseCharge;
    int32_t want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"nothing yet", {{1994, 3, 1}, {1994, 3, 31}}, {1994, 3, 10}, 0, 0, 0},
           // First day: total + (total − base) × 30 = 31100, with tax 32033.
           {"first day", {{1994, 3, 1}, {1994, 3, 31}}, {1994, 3, 1}, 1100, 100,
            32040},
           // Only the base charge: no extrapolation, 515 up to 520.
           {"only the base", {{1994, 3, 1}, {1994, 3, 31}}, {1994, 3, 20}, 500,
            500, 520},
           // From 21 April: 10 + 10 = 20 days elapsed, 10 left; 1500 + 750.
           {"across a month end", {{1994, 4, 21}, {1994, 5, 20}}, {1994, 5, 10},
            1500, 0, 2320},
           {"last day", {{1994, 3, 1}, {1994, 3, 31}}, {1994, 3, 31}, 1000, 0,
            1030},
       }) {
    Settings s;
    s.baseCharge = c.baseCharge;
    MonthTotals t;
    t.total = c.total;
    EXPECT_EQ(statusFigures(s, t, c.period, c.today).forecast, c.want) << c.what;
  }
}

TEST(ElapsedDays, CountsTodayAndTheDaysBefore) {
  EXPECT_EQ(elapsedDays({{1994, 3, 1}, {1994, 3, 31}}, {1994, 3, 1}), 1);
  EXPECT_EQ(elapsedDays({{1994, 4, 21}, {1994, 5, 20}}, {1994, 5, 10}), 20);
  EXPECT_EQ(elapsedDays({{1996, 2, 21}, {1996, 3, 20}}, {1996, 3, 1}), 10);
  // The start month counts from its start day to its end also when it lacks
  // that day, so the forecast divides as it always has: 28 - 31 + 1 + 14;
  // and never by less than one day.
  EXPECT_EQ(elapsedDays({{1997, 2, 31}, {1997, 3, 30}}, {1997, 3, 14}), 12);
  EXPECT_EQ(elapsedDays({{1997, 2, 31}, {1997, 3, 30}}, {1997, 3, 2}), 1);
  EXPECT_EQ(elapsedDays({{1997, 4, 31}, {1997, 5, 30}}, {1997, 5, 10}), 10);
}

TEST(StatusFigures, TheTeleJozuHoursScaleToTheMonthEnd) {
  const MonthCalendar period{{1994, 2, 21}, {1994, 3, 20}};
  MonthTotals t;
  t.bands[kTeleJozuBand].amount = 2350;
  // 2350 + 2350 / 18 × 10 = 3655, up to 3660; nothing is left to scale on
  // the last day.
  EXPECT_EQ(statusFigures({}, t, period, {1994, 3, 10}).teleJozuBandForecast, 3660);
  EXPECT_EQ(statusFigures({}, t, period, {1994, 3, 20}).teleJozuBandForecast, 2350);
  t.bands[kTeleJozuBand].amount = 0;
  EXPECT_EQ(statusFigures({}, t, period, {1994, 3, 10}).teleJozuBandForecast, 0);
}

// Totals near the ends of the 32-bit range give figures that wrap as the
// sums do, with nothing undefined on the way.
TEST(StatusFigures, TotalsAtTheEndsOfTheRangeWrap) {
  const MonthCalendar period{{1994, 3, 1}, {1994, 3, 31}};
  for (int32_t total : {INT32_MAX, INT32_MIN, INT32_MAX - 5, -1}) {
    Settings s;
    s.teleJozuPlan = "8000";
    s.teleWisePlan = "15";
    MonthTotals t;
    t.total = total;
    t.today = total;
    t.todayLimit = wrap32(-int64_t{total});
    t.bands[kTeleJozuBand].amount = total;
    t.teleWiseAmount = total;
    t.bands[kLateNightBand].amount = total;
    const StatusFigures f = statusFigures(s, t, period, {1994, 3, 10});
    EXPECT_EQ(f.totalWithTax, wrap32(int64_t{total} + int64_t{total} * 3 / 100)) << total;
    EXPECT_EQ(f.tax, wrap32(int64_t{f.totalWithTax} - total)) << total;
  }
}

}  // namespace yrn
