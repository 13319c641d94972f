#include "monitor/accounting/split_branch.h"

#include <string>

#include "common/display.h"
#include "monitor/accounting/accounting_pass.h"
#include "monitor/accounting/divider_command.h"
#include "monitor/accounting/run_command.h"
#include "monitor/discovery/fee_file_list.h"
#include "monitor/feelog/fee_reader.h"
#include "monitor/report/monthly_report.h"
#include "monitor/tariff/calendar.h"
#include "platform/console.h"
#include "platform/environment.h"

namespace yrn {
using namespace common;

namespace {

// Kana-mode keys of the answers, as Shift-JIS bytes.
constexpr int kKanaYes = 0xDD;   // ﾝ
constexpr int kKanaNo = 0xD0;    // ﾐ
constexpr int kKanaQuit = 0xC0;  // ﾀ

// One key of the answer. A UTF-8 terminal sends a half-width katakana
// (U+FF61..U+FF9F) as EF BD xx or EF BE xx; those three bytes come back as
// its one Shift-JIS byte (0xA1..0xDF). -1 at the end of input.
int readAnswerKey(Console& con) {
  int key = consoleReadKey(con);
  while (key == 0xEF) {
    const int second = consoleReadKey(con);
    if (second != 0xBD && second != 0xBE) {
      key = second;  // no katakana: look at this byte on its own
      continue;
    }
    const int third = consoleReadKey(con);
    if (third < 0x80 || third > 0xBF) return third;
    const int low = ((second & 0x3F) << 6) | (third & 0x3F);  // U+Fxxx
    return low >= 0xF61 && low <= 0xF9F ? low - 0xF61 + 0xA1 : 0;
  }
  return key;
}

bool isLaterThanPeriod(const CallRecord& r, const MonthCalendar& c) {
  if (r.year != c.periodEndYear) return r.year > c.periodEndYear;
  if (r.month != c.periodEndMonth) return r.month > c.periodEndMonth;
  return r.day > c.periodEndDay;
}

void showNotice(Monitor& m) {
  Console& con = m.console;
  const std::string rule(72, '-');
  consoleWriteLine(con);
  consoleWriteLine(con, rule);
  consoleWriteLine(con, " 電話料金FILEの大きさが指定範囲を越えましたので、指定された電話料金分割");
  consoleWriteLine(con, " プログラムの起動を致します。");
  consoleWriteLine(con, rule);
  m.split.splitNoticeShown = true;
}

void showOutcome(Monitor& m, const CommandResult& result) {
  Console& con = m.console;
  consoleWriteLine(con);
  if (!result.ran || (result.exitCode & 0xFF) != 0 || result.dosError != 0) {
    consoleWriteLine(con, "分割プログラムによる電話料金FILEの分割が出来なかったので、分割は行いません。");
    consoleWriteLine(con, " exec : " + m.split.commandText);
    consoleWriteLine(con, " Erlev: " + decimalText(result.exitCode & 0xFF));
    consoleWriteLine(con, " DosEr: " + decimalText(result.dosError));
    consoleWriteLine(con);
    m.split.splitAllowed = false;
    return;
  }
  consoleWriteLine(con, "□ 料金FILEを分割しました････");
  consoleWriteLine(con, " exec : " + m.split.commandText);
  consoleWriteLine(con);
}

}  // namespace

bool askSplit(Monitor& m) {
  Console& con = m.console;
  consoleWriteLine(con);
  consoleWriteLine(con, std::string("■『") + KnownFeeLogNames[m.reader.currentFormat % 10] +
                            "』料金FILE中に以下の data が発見されました。");
  consoleWriteLine(con);
  consoleWriteLine(con, m.record.line);
  consoleWriteLine(con);
  consoleWrite(con, "料金FILEを分割しますか？([Y]es/[N]o/[Q]uit) : ");
  consoleFlush(con);
  for (;;) {
    // A run that may ask nothing takes the answer of an empty input: No.
    const int key = m.settings.noQuestions ? -1 : readAnswerKey(con);
    if (key == 'Y' || key == 'y' || key == kKanaYes) {
      consoleWriteLine(con, "Yes!");
      return true;
    }
    if (key == 'N' || key == 'n' || key == kKanaNo || key < 0) {
      consoleWriteLine(con, "No!");
      return false;
    }
    if (key == 'Q' || key == 'q' || key == kKanaQuit) {
      consoleWriteLine(con, "処理を中断します。");
      consoleFlush(con);
      endRun(m.run, 0);
      return false;
    }
  }
}

bool offerSplit(Monitor& m) {
  Settings& s = m.settings;
  SplitState& split = m.split;
  CallRecord& r = m.record;
  // The cheap tests first: this runs for every line read.
  if (s.dividerCommand.empty() || !split.splitAllowed || !r.valid ||
      !anyFeeFileHasLines(s.feeFiles, m.reader.currentFile)) {
    return false;
  }
  r.inPeriod = isInPeriod(r, m.calendar);
  // A call dated after the period (a clock set back) is no old month: a
  // cut-off after it would take the current month out of the log.
  if (r.inPeriod || !split.askAgain || isLaterThanPeriod(r, m.calendar)) {
    return false;
  }
  split.askAgain = askSplit(m);
  if (!split.askAgain) return false;

  if (s.splitDay == 0) s.splitDay = m.calendar.periodStartDay;
  const MonthCalendar closed =
      computePeriod(s.splitDay, CalendarDate{r.year, r.month, r.day}, s.startDates);
  if (!split.splitNoticeShown) showNotice(m);

  Console& con = m.console;
  if (s.reportDir && !split.reportWritten) {
    consoleWriteLine(con, "□ 集計結果を [" + *s.reportDir + "] へ出力中です...");
    consoleWriteLine(con);
    const uint8_t currentFile = m.reader.currentFile;
    writeMonthlyReport(m, closed);
    if (m.run.finished) return false;
    m.reader.currentFile = currentFile;
    clearRunningTotals(m.totals);
    r.valid = false;
    split.reportWritten = true;
  }

  consoleWriteLine(con, "□ 料金fileの分割中です...");
  const DividerCommand command = buildDividerCommand(
      s, cutOffDate(closed, s.splitDay), s.feeFiles.entries[m.reader.currentFile].path);
  split.commandText = command.text;
  // The divider writes to the same screen: ours first.
  consoleFlush(con);
  const CommandResult result = runCommand(command.pieces, environmentValue("PATH"));
  showOutcome(m, result);
  // The divider has rewritten the log (or failed, perhaps half-way). The
  // count starts over from the first line of every log, as after a report:
  // reading only this log again would count its lines before the old call
  // twice (unreadable lines, and this month's calls in a log not in date
  // order), and the other logs' sums cannot be told apart from its own.
  closeAllFeeFiles(s.feeFiles);
  if (Status opened = reopenAllFeeFiles(s.feeFiles); !opened) {
    failRun(m.run, opened.error);
    return false;
  }
  r.valid = false;
  return true;
}

}  // namespace yrn
