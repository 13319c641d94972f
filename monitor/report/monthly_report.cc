/*
 * Appends report lines to a text file and tries to restore its former content when the write
 * fails. A ReportFile is opened first, can then be searched for a period's report or appended to,
 * and is closed last, because closing uses the created and appended flags to decide whether the
 * file stays.
 */
#include "monitor/report/monthly_report.h"

#include <algorithm>

#include "feelog/text_file.h"
#include "monitor/report/report_layout.h"
#include "platform/files.h"
#include "platform/output_text.h"
#include "platform/written_files.h"

namespace yrn {

using namespace common;

namespace {

constexpr char kEndMark = 0x1A;

// Writes the bytes at the end of the file and puts them on the disk.
Status appendBytes(TextWriter& file, const std::string& bytes) {
  const Status written = writeText(file, bytes);
  return written ? flushTextFile(file) : written;
}

}  // namespace

Status openReportFile(ReportFile& report, const std::string& path) {
  report.path = path;
  report.appended = false;
  return openLockedOwnFile(report.file, path, report.created);
}

bool reportFileHolds(ReportFile& report, const MonthCalendar& period) {
  feelog::TextFile file;
  // A file that can't be read from its start counts as not holding the report.
  if (!readerFromStart(file.blocks, report.file)) return false;
  bool held = false;
  std::string line;
  while (!held && readTextLine(file, line)) held = isReportLineOf(line, period);
  feelog::closeTextFile(file);
  return held;
}

// Counts the 0x1A bytes ending the file, within its last 4096 bytes; an empty or unreadable file
// gives 0. For "A", CR, LF and two marks, the last other byte is at index 2, so 5 - 3 = 2.
int64_t trailingEndMarks(TextWriter& file) {
  constexpr int64_t kTail = 4096;
  const int64_t size = openFileSize(file);
  if (size <= 0) return 0;
  const int64_t from = std::max<int64_t>(0, size - kTail);
  std::string tail;
  if (!readOpenFileBytes(file, from, static_cast<size_t>(size - from), tail)) return 0;
  const size_t text = tail.find_last_not_of(kEndMark);
  return static_cast<int64_t>(tail.size() - (text == std::string::npos ? 0 : text + 1));
}

Status appendReport(ReportFile& report, const std::vector<std::string>& lines) {
  TextWriter& file = report.file;
  const int64_t size = openFileSize(file);
  if (size < 0) return lastError();
  const int64_t marks = trailingEndMarks(file);
  const int64_t text = size - marks;

  std::string page;
  for (const std::string& line : lines) page.append(line).append("\r\n");
  // The marks go first so that the new lines follow the old text directly; after a successful
  // append they are not written back.
  if (marks > 0) {
    if (Status cut = truncateOpenFile(file, text); !cut) return cut;
  }
  const Status appended = appendBytes(file, page);
  if (appended) {
    // Set only once the flush has succeeded too, as closeReportFile relies on it to keep a newly
    // created file.
    report.appended = true;
    return kOk;
  }
  // Back to the file as it was: its text, and the marks it ended with (a
  // file this run made goes when it is closed).
  if (truncateOpenFile(file, text) && marks > 0) {
    (void)appendBytes(file, std::string(static_cast<size_t>(marks), kEndMark));
  }
  return appended;
}

void closeReportFile(ReportFile& report) {
  if (report.created && !report.appended) {
    removeAndClose(report.file, report.path);
  } else {
    (void)closeTextFile(report.file);  // what it holds is on the disk already
  }
}

void writeReportFailure(Console& con, const Settings& settings, const ReportFile& report,
                        Status failure) {
  consoleWriteLine(con);
  consoleWriteLine(con, " × YRN 月間集計報告が出力出来ません。 ×");
  consoleWriteLine(con);
  consoleWriteLine(con, " 出力先の確認をお願い致します。");
  consoleWriteLine(con);
  consoleWriteLine(con, " 指定出力先 :" + displayPath(settings.reportDir.value_or("")));
  consoleWriteLine(con);
  consoleWriteLine(con, std::string(32, ' ') + "ＹＲＮ v" + kVersionText + " system.");
  consoleWriteLine(con);
  consoleFlush(con);
  // An ok status prints the notice alone, without a hint about the cause.
  if (!failure) consoleHint(con, writeFailureHint("the report file", report.path, failure));
}

}  // namespace yrn
