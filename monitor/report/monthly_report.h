// The yearly report file YRN_yyyy.LOG in Settings.reportDir: one page for
// each closed accounting period split off, appended whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/config/settings.h"
#include "monitor/tariff/month_calendar.h"
#include "platform/console.h"

namespace yrn {

// True when the report file already holds a report of the period.
bool reportFileHolds(const std::string& path, const MonthCalendar& period);

// Appends the lines, each with CR LF, to the report file at `path` (created
// when missing), after the DOS end-of-file marks that pad its end. All or
// nothing: false, with the file as it was, when it is no regular file or
// the report cannot be written whole.
bool appendReport(const std::string& path, const std::vector<std::string>& lines);

// The message for a report that cannot be written.
void writeReportFailure(common::Console& console, const Settings& settings);

// How many bytes 0x1A end the file: DOS padded a text file to its last
// record with them, and appended text must stand before them to be read.
int64_t trailingEndMarks(const std::string& path);

}  // namespace yrn
