#include "monitor/report/monthly_report.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "monitor/accounting/accounting_pass.h"
#include "monitor/feelog/fee_reader.h"
#include "monitor/report/report_layout.h"
#include "platform/console.h"
#include "platform/files.h"

namespace yrn {
using namespace common;

namespace {

// The monthly fee of ASCII-NET that YRN.CFG puts into the ASCII-NET sum once
// a class-A network is registered; every count starts from it.
constexpr int32_t kAsciiNetBaseFee = 2000;

// DOS's "disk write error": a report that could not be written whole.
constexpr int kWriteError = 101;

void reportFailure(Monitor& m) {
  Console& con = m.console;
  consoleWriteLine(con);
  consoleWriteLine(con, " × YRN 月間集計報告が出力出来ません。 ×");
  consoleWriteLine(con);
  consoleWriteLine(con, " 出力先の確認をお願い致します。");
  consoleWriteLine(con);
  consoleWriteLine(con, " 指定出力先 :" + m.settings.reportDir.value_or(""));
  consoleWriteLine(con);
  consoleWriteLine(con, std::string(32, ' ') + "ＹＲＮ v" + kVersionText + " system.");
  consoleWriteLine(con);
  consoleFlush(con);
  endRun(m.run, 10);
}

void rewindAll(Monitor& m) {
  closeAllFeeFiles(m.settings.feeFiles);
  if (Status opened = reopenAllFeeFiles(m.settings.feeFiles); !opened) {
    failRun(m.run, opened.error);
  }
}

// Counts the closed period from the first lines. The count starts afresh;
// lines read again are not counted as unreadable twice, and the closed
// period's own "today" says nothing about today's limit.
void recount(Monitor& m, const MonthCalendar& closed) {
  const uint16_t badLines = m.totals.badLineCount;
  const bool overTodayLimit = m.run.overTodayLimit;
  m.totals = MonthTotals{};
  if (m.settings.asciiNetRegistered) m.totals.asciiNetCharge = kAsciiNetBaseFee;

  m.reader.currentFile = 1;
  rewindAll(m);
  if (m.run.finished) return;
  readNextRecord(m);
  totalPeriod(m, closed);
  if (!m.run.finished) finishTotals(m, false);
  m.totals.badLineCount = badLines;
  m.run.overTodayLimit = overTodayLimit;
}

}  // namespace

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

void writeMonthlyReport(Monitor& m, const MonthCalendar& closed) {
  recount(m, closed);
  if (m.run.finished) return;

  const std::vector<std::string> lines =
      monthlyReportLines(m.settings, m.totals, m.run.today, closed);
  const std::string path =
      reportFileName(m.settings.reportDir.value_or(""), closed.periodEndYear);
  TextWriter file;
  if (!cutAtEndMark(path) || !appendTextFile(file, path)) {
    reportFailure(m);
    return;
  }
  for (const std::string& line : lines) (void)writeTextLine(file, line);
  if (!closeTextFile(file)) {
    failRun(m.run, kWriteError);
    return;
  }
  rewindAll(m);
}

}  // namespace yrn
