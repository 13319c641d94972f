// The yearly report file YRN_yyyy.LOG in Settings.reportDir: one page for
// each closed accounting period split off, appended whole or not at all,
// once, however many runs split that period at the same time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/config/settings.h"
#include "monitor/tariff/month_calendar.h"
#include "platform/console.h"
#include "platform/files.h"

namespace yrn {

// The report file while a run looks at it and appends to it: open and
// locked, so that of two runs at once only one finds a period unreported
// and appends its report; the other waits and then finds it there.
struct ReportFile {
  std::string path;
  common::TextWriter file;
  bool created = false;   // made by this run: removed unless a report went in
  bool appended = false;
};

// Opens the report file at `path` (made when missing) and takes its lock,
// waiting for another run's. A name that is no regular file of the user's
// (a symbolic link, a FIFO, a device, another user's file) is left as it
// is: kNotRegularFile.
common::Status openReportFile(ReportFile& report, const std::string& path);

// True when the open report file already holds a report of the period.
bool reportFileHolds(ReportFile& report, const MonthCalendar& period);

// Appends the lines, each with CR LF, after the DOS end-of-file marks that
// pad the file's end. All or nothing: the failure, with the file as it
// was, when the report cannot be written whole.
common::Status appendReport(ReportFile& report, const std::vector<std::string>& lines);

// Closes the file, which ends its lock; a file this run made and put no
// report in is removed.
void closeReportFile(ReportFile& report);

// The message for a report that could not be written (`failure` from
// opening the file or from appending to it), with a hint on standard error
// that names the file and the cause.
void writeReportFailure(common::Console& console, const Settings& settings,
                        const ReportFile& report, common::Status failure);

// How many bytes 0x1A end the open file: DOS padded a text file to its last
// record with them, and appended text must stand before them to be read.
int64_t trailingEndMarks(common::TextWriter& file);

}  // namespace yrn
