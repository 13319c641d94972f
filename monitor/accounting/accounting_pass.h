// The pass over every call of every fee log: the month's counts and sums,
// the total and the spending limits; and the recount of a closed period.
#pragma once

#include "monitor/accounting/monitor.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// The offer to split a log that holds an old month, made for a call the
// pass has just read while a divider command is configured, splitting is
// allowed and the question may be asked. It may end the run, or rewind every
// log and start the count over (restartCount).
using SplitOffer = RunEnd (*)(Monitor& m);

// Reads every log to its end, counting the calls of m.calendar's period
// (making `offer`, when given, before each call is counted), then
// finishTotals with the callable time. Ends early for ACCESS.LOG calls with
// no network registered (exit code 0) and for a log that cannot be read.
RunEnd accountingPass(Monitor& m, SplitOffer offer);

// The loop of the pass: reads every log from where it stands to its end,
// counting the calls of m.countedDays' period into m.totals as they are
// (prepareCount made, the totals started or carried on from an earlier
// count); nothing is finished.
RunEnd countLogLines(Monitor& m, SplitOffer offer);

// The count starts over from its start values: after every log has been
// rewound, the record just read is dropped and the totals are as at the start.
void restartCount(Monitor& m);

// countCall of a call whose date the count takes, on its counted day, into
// `totals`.
RunEnd countCallOn(Monitor& m, MonthTotals& totals, CountedDay day);

// Counts m.record when it lies in the period: the call count, today or the
// days before, the day's slot, the late-night, TeleJozu and TTNet band sums
// (with the -2 listing). Calls of registered networks are priced first.
// Ends the run for an ACCESS.LOG call with no network registered.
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
