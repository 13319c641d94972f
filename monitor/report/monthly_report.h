// The monthly report: a closed accounting period counted once more from
// every fee log and appended as one page to the yearly report file
// YRN_yyyy.LOG in Settings.reportDir.
#pragma once

#include <string>

#include "monitor/driver/monitor.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {
using namespace common;

// Recounts the period `closed` from the first line of every log, appends its
// report and leaves every log rewound to its first line. MonthTotals then
// hold the recount (badLineCount and the over-limit flag as before it).
// When the file can be neither opened nor created it writes the failure
// report and ends the run with exit code 10 (m.run.finished); the caller
// returns at once.
void writeMonthlyReport(Monitor& m, const MonthCalendar& closed);

// DOS ended a text file at its first 0x1A: when one lies within the last
// 128 bytes of the file, the file is cut there so that appended text is not
// hidden behind it. False when the cut was needed and failed.
bool cutAtEndMark(const std::string& path);

}  // namespace yrn
