// The pass over every call of every fee log: the month's counts and sums,
// the total and the spending limits; and the recount of a closed period.
#pragma once

#include "monitor/accounting/monitor.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// How a pass over the logs ended: the end of the run, or a stop at the
// call of a month before the period, which m.record holds, not yet counted.
struct PassEnd {
  RunEnd end;
  bool atOldMonth = false;
};

// Counts the calls of m.calendar's period from the start values, reading
// every log from where it stands to its end, then finishTotals with the
// callable time. With stopAtOldMonth, stops at the first call of a month
// before the period (never at the last line of the last log). Ends early
// for the calls of a log that carries no charge when no network is
// registered (exit code 0) and for a log that cannot be read.
PassEnd accountingPass(Monitor& m, bool stopAtOldMonth);

// The pass after a stop: counts the call it stopped at, and goes on as
// accountingPass does.
PassEnd resumePass(Monitor& m, bool stopAtOldMonth);

// countCall of a call whose date the count takes, on its counted day, into
// `totals`.
RunEnd countCallOn(Monitor& m, MonthTotals& totals, CountedDay day);

// Counts m.record when it lies in the period: the call count, today or the
// days before, the day's slot, the late-night, TeleJozu and TTNet band sums
// (with the -2 listing). Calls of registered networks are priced first.
// Ends the run for the call of a log that carries no charge when no network
// is registered.
inline RunEnd countCall(Monitor& m, const CountedDays& period) {
  // Most lines lie outside the period: their test is made here, inline.
  const CountedDay day = countedDayIn(period, m.settings.extraHolidays, m.record.date);
  if (day.slot < 0) return goOn();
  return countCallOn(m, m.totals, day);
}

// The tables a count of the current period works with: the counted days of
// its dates and the networks' index.
void prepareCount(Monitor& m);

// The recount of a closed period for its monthly report: every log from its
// first line, from the start values; m.totals then hold the closed period's
// totals after finishTotals (the unreadable lines and the over-limit flag as
// before). Every log is left at its first line again, the reader's turn
// where it was.
RunEnd recountPeriod(Monitor& m, const MonthCalendar& closed);

// The base charge into the days before today, and the period's total.
void finishPeriodTotals(const Settings& settings, MonthTotals& totals);

// Base charge, total, today's and tomorrow's limits, the over-limit flag
// and, when asked and configured, the callable time; at the moment of the
// run (m.run).
void finishTotals(Monitor& m, bool withCallableTime);

}  // namespace yrn
