#include "monitor/report/monthly_report.h"

#include <algorithm>

#include "monitor/report/report_layout.h"
#include "platform/files.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;

namespace {

constexpr char kEndMark = 0x1A;

// Appends the bytes and flushes them to the disk.
Status appendBytes(const std::string& path, const std::string& bytes) {
  TextWriter file;
  Status status = appendTextFile(file, path);
  if (status) status = writeText(file, bytes);
  const Status closed = closeTextFile(file);
  return status ? closed : status;
}

}  // namespace

bool reportFileHolds(const std::string& path, const MonthCalendar& period) {
  TextReader file;
  if (!openTextFile(file, path)) return false;
  bool held = false;
  std::string line;
  while (!held && readTextLine(file, line)) held = isReportLineOf(line, period);
  closeTextFile(file);
  return held;
}

int64_t trailingEndMarks(const std::string& path) {
  constexpr int64_t kTail = 4096;
  const int64_t size = fileSize(path);
  if (size <= 0) return 0;
  const int64_t from = std::max<int64_t>(0, size - kTail);
  std::string tail;
  if (!readFileBytes(path, from, static_cast<size_t>(size - from), tail)) return 0;
  const size_t text = tail.find_last_not_of(kEndMark);
  return static_cast<int64_t>(tail.size() - (text == std::string::npos ? 0 : text + 1));
}

bool appendReport(const std::string& path, const std::vector<std::string>& lines) {
  const bool existed = pathExists(path);
  // A device or a pipe named like the report is not written through.
  if (existed && !isRegularFile(path)) return false;
  const int64_t size = existed ? fileSize(path) : 0;
  const int64_t marks = trailingEndMarks(path);
  const int64_t text = size - marks;

  std::string page;
  for (const std::string& line : lines) page.append(line).append("\r\n");
  if (marks > 0 && !truncateFile(path, text)) return false;
  if (appendBytes(path, page)) return true;

  // Back to the file as it was: its text, and the marks it ended with.
  if (!existed) {
    (void)removeFile(path);
  } else if (truncateFile(path, text) && marks > 0) {
    (void)appendBytes(path, std::string(static_cast<size_t>(marks), kEndMark));
  }
  return false;
}

void writeReportFailure(Console& con, const Settings& settings) {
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
}

}  // namespace yrn
