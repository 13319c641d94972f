// The period day by day, from the per-day slots of the pass: what no day
// holds (the base charge) as the start, then each day with its calls, its
// charges and the running total with tax against the budget's share. The
// --days table, its JSON and the --chart picture show these.
#pragma once

#include <cstdint>
#include <vector>

#include "common/date.h"
#include "monitor/accounting/month_totals.h"
#include "monitor/config/settings.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

struct DayFigures {
  common::Date date;
  uint16_t calls = 0;
  bool hasCalls = false;     // a call counted, also one of 0 yen
  int32_t amount = 0;        // the day's charges before tax
  int32_t totalWithTax = 0;  // everything up to the end of the day, with tax
  // The budget times the days of the period so far over its days.
  int32_t budgetShare = 0;
};

struct PeriodDays {
  MonthCalendar period;
  common::Date today;
  int periodDays = 1;        // days of the period
  int todayOffset = 0;       // today's place among them, 0 the first
  int32_t startAmount = 0;   // what no day holds: the base charge
  int32_t startWithTax = 0;
  // From the period's first day up to today, or to the last day with calls
  // when that is later; their amounts and startAmount sum to the total.
  std::vector<DayFigures> days;
};

// `totals` after finishTotals (or finishPeriodTotals).
PeriodDays periodDays(const Settings& settings, const MonthTotals& totals,
                      const MonthCalendar& period, common::Date today);

}  // namespace yrn
