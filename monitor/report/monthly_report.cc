#include "monitor/report/monthly_report.h"

#include <algorithm>
#include <cstdint>

#include "platform/files.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;

bool cutAtEndMark(const std::string& path) {
  constexpr int64_t kTail = 128;
  const int64_t size = fileSize(path);
  if (size <= 0) return true;
  const int64_t from = std::max<int64_t>(0, size - kTail);
  std::string tail;
  if (!readFileBytes(path, from, static_cast<size_t>(size - from), tail)) {
    return true;  // unreadable: the append decides
  }
  const size_t mark = tail.find('\x1A');
  if (mark == std::string::npos) return true;
  return truncateFile(path, from + static_cast<int64_t>(mark)).ok();
}

ReportAppend appendReportLines(const std::string& path,
                               const std::vector<std::string>& lines) {
  ReportAppend result;
  TextWriter file;
  if (!cutAtEndMark(path) || !appendTextFile(file, path)) return result;
  result.opened = true;
  for (const std::string& line : lines) {
    if (!writeTextLine(file, line)) break;
  }
  result.written = closeTextFile(file);
  return result;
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
