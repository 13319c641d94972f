// The monthly report: one page for a closed accounting period appended to the
// yearly report file YRN_yyyy.LOG in Settings.reportDir.
#pragma once

#include <string>
#include <vector>

#include "monitor/config/settings.h"
#include "platform/console.h"
#include "platform/status.h"

namespace yrn {

// How appending went: whether the file could be opened (or created), and
// then how the writing went.
struct ReportAppend {
  bool opened = false;
  common::Status written;
};

// Appends the lines, each with CR LF, to the report file at `path`, after
// cutting the file at a DOS end mark near its end.
ReportAppend appendReportLines(const std::string& path,
                               const std::vector<std::string>& lines);

// The message for a report file that can be neither opened nor created.
void writeReportFailure(common::Console& console, const Settings& settings);

// DOS ended a text file at its first 0x1A: when one lies within the last
// 128 bytes of the file, the file is cut there so that appended text is not
// hidden behind it. False when the cut was needed and failed.
bool cutAtEndMark(const std::string& path);

}  // namespace yrn
