// Every accounting period the fee logs hold (--months), each counted as the
// pass counts the period of today: one pass over every log in the reader's
// order, a small record per period and nothing per call, no split offer.
#pragma once

#include <vector>

#include "monitor/accounting/monitor.h"
#include "monitor/accounting/month_totals.h"
#include "monitor/accounting/status_figures.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

struct PeriodTotals {
  MonthCalendar period;
  MonthTotals totals;  // finished: the base charge in, the total summed
};

// Reads every log to its end and counts each call into the period of the
// settings that holds its date (priced there, the ASCII-NET allowance and
// fee per period, the base charge in every period); the periods oldest
// first. The unreadable lines are counted in m.totals.badLineCount. Ends
// early as the pass does: ACCESS.LOG calls with no network registered, a
// log that cannot be read.
RunEnd countEveryPeriod(Monitor& m, std::vector<PeriodTotals>& periods);

// The period of `periods` that is `period`, or its start values, finished,
// when no call fell in it.
PeriodTotals periodOf(const Settings& settings, const std::vector<PeriodTotals>& periods,
                      const MonthCalendar& period);

// The figures of a period as the screen works them out, seen from its last day.
StatusFigures periodFigures(const Settings& settings, const PeriodTotals& period);

}  // namespace yrn
