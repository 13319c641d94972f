// The pass over every call of every fee log: the month's counts and sums,
// the total and the spending limits.
#pragma once

#include "monitor/driver/monitor.h"
#include "monitor/tariff/month_calendar.h"
#include "monitor/driver/run_state.h"

namespace yrn {
using namespace common;

// Reads every log to its end, counting the calls of m.calendar's period,
// then finishTotals with the callable-time step. ACCESS.LOG calls with no
// network registered end the run with a message (m.run.finished, exit 0).
void accountingPass(Monitor& m);

// Counts m.record when it lies in the period `bounds`: the call count, today
// or the days before, and the late-night, TeleJozu and TTNet band sums (with
// the -2 listing). Calls of registered networks are priced first.
void countCall(Monitor& m, const MonthCalendar& bounds);

// True when the record's date lies in the period.
bool isInPeriod(const CallRecord& record, const MonthCalendar& bounds);

// True when the record lies after the period by the recount's test: year,
// month and day each at or past the end (the day strictly past it).
bool isAfterPeriod(const CallRecord& record, const MonthCalendar& bounds);

// Zeroes the running sums of a pass: the counts, today and the days before,
// the band, TeleWise, DialQ2, other and class-S sums. ASCII-NET's count and
// the other network sums are kept.
void clearRunningTotals(MonthTotals& totals);

// The recount of a closed period for the monthly report, from the record
// already in m.record onward, to the end of every log.
void totalPeriod(Monitor& m, const MonthCalendar& closed);

// Base charge, total, today's and tomorrow's limits, the over-limit flag
// and, when asked and configured, the callable time; on the system clock's
// date and hour.
void finishTotals(Monitor& m, bool withCallableTime);

// finishTotals for the given date and hour of the clock.
void finishTotalsAt(Monitor& m, bool withCallableTime, DateValue clockDate,
                    int hour);

}  // namespace yrn
