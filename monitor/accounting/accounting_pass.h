// The pass over every call of every fee log: the month's counts and sums,
// the total and the spending limits.
#pragma once

#include "monitor/driver/monitor.h"
#include "monitor/tariff/month_calendar.h"

// Reads every log to its end, counting the calls of m.calendar's period,
// then finishTotals with the callable-time step.
void accountingPass(Monitor& m);

// Counts m.record when it lies in the period `bounds`.
void countCall(Monitor& m, const MonthCalendar& bounds);

// True when the record's date lies in the period.
bool isInPeriod(const CallRecord& record, const MonthCalendar& bounds);

// The recount of a closed period for the monthly report, from the record
// already in m.record onward.
void totalPeriod(Monitor& m, const MonthCalendar& closed);

// Base charge, total, today's and tomorrow's limits, the over-limit flag
// and, when asked and configured, the callable time.
void finishTotals(Monitor& m, bool withCallableTime);
