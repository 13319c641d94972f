/*
 * Goes over the slots twice: the first pass sums them and finds the last day to list, the second
 * carries a running total on from the amount that sum leaves over.
 */
#include "monitor/accounting/day_figures.h"

#include <algorithm>

#include "common/wrap.h"
#include "monitor/accounting/day_amounts.h"
#include "monitor/accounting/limits.h"
#include "monitor/tariff/calendar.h"

namespace yrn {

using namespace common;

PeriodDays periodDays(const Settings& s, const MonthTotals& t, const MonthCalendar& period,
                      Date today) {
  const int slots = static_cast<int>(t.dayAmounts.size());
  PeriodDays p;
  p.period = period;
  p.today = today;
  // The end's offset counts from 0, hence the + 1. At least 1 keeps the budget share from dividing
  // by zero; at most slots keeps d inside dayAmounts.
  p.periodDays =
      std::clamp(periodDayOffset(period, period.end.month, period.end.day) + 1, 1, slots);
  p.todayOffset =
      std::clamp(periodDayOffset(period, today.month, today.day), 0, p.periodDays - 1);
  int last = p.todayOffset;
  int64_t counted = 0;
  for (int d = 0; d < p.periodDays; ++d) {
    const size_t slot = static_cast<size_t>(d);
    counted += t.dayAmounts[slot];
    if (t.dayCalls[slot] != 0 || t.dayAmounts[slot] != 0) last = std::max(last, d);
  }
  // What no day holds: the base charge (and any sum kept from before).
  p.startAmount = wrap32(int64_t{t.total} - counted);
  p.startWithTax = withTax(p.startAmount, s.taxRate);
  int64_t running = p.startAmount;
  for (int d = 0; d <= last; ++d) {
    const size_t slot = static_cast<size_t>(d);
    DayFigures day;
    day.date = dateOfPeriodDay(period, d);
    day.calls = t.dayCalls[slot];
    day.amount = t.dayAmounts[slot];
    day.hasCalls = day.calls != 0 || day.amount != 0;
    running += day.amount;
    // Tax is worked out on the whole running sum, so the days' roundings do not add up.
    day.totalWithTax = withTax(wrap32(running), s.taxRate);
    // Multiplied in 64 bits before dividing: 6000 * 3 / 31 gives 580 on the third day.
    day.budgetShare = wrap32(int64_t{s.budget} * (d + 1) / p.periodDays);
    p.days.push_back(day);
  }
  return p;
}

}  // namespace yrn
