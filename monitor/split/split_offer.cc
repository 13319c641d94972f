#include "monitor/split/split_offer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/display.h"
#include "common/text.h"
#include "feelog/fee_reader.h"
#include "monitor/accounting/accounting_pass.h"
#include "monitor/accounting/status_figures.h"
#include "monitor/report/monthly_report.h"
#include "monitor/report/report_layout.h"
#include "monitor/split/divider_command.h"
#include "monitor/split/run_command.h"
#include "monitor/tariff/calendar.h"
#include "platform/environment.h"
#include "platform/error_output.h"
#include "platform/files.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;
using namespace feelog;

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

std::string dateText(Date d) {
  return decimalText(d.year) + "-" + rightFitWith(decimalText(d.month), '0', 2) + "-" +
         rightFitWith(decimalText(d.day), '0', 2);
}

void showNotice(Console& con) {
  const std::string rule(72, '-');
  consoleWriteLine(con);
  consoleWriteLine(con, rule);
  consoleWriteLine(con, " 電話料金FILEの大きさが指定範囲を越えましたので、指定された電話料金分割");
  consoleWriteLine(con, " プログラムの起動を致します。");
  consoleWriteLine(con, rule);
}

// False when the divider could not split the log.
bool showOutcome(Console& con, const std::string& commandText,
                 const CommandResult& result) {
  consoleWriteLine(con);
  if (!result.ran || (result.exitCode & 0xFF) != 0 || result.dosError != 0) {
    consoleWriteLine(con, "分割プログラムによる電話料金FILEの分割が出来なかったので、分割は行いません。");
    consoleWriteLine(con, " exec : " + commandText);
    consoleWriteLine(con, " Erlev: " + decimalText(result.exitCode & 0xFF));
    consoleWriteLine(con, " DosEr: " + decimalText(result.dosError));
    consoleWriteLine(con);
    return false;
  }
  consoleWriteLine(con, "□ 料金FILEを分割しました････");
  consoleWriteLine(con, " exec : " + commandText);
  consoleWriteLine(con);
  return true;
}

}  // namespace

SplitAnswer askSplit(Console& con, const CallRecord& record, std::string_view logName,
                     std::optional<SplitAnswer> given) {
  consoleWriteLine(con);
  consoleWriteLine(con, "■『" + std::string(logName) + "』料金FILE中に以下の data が発見されました。");
  consoleWriteLine(con);
  consoleWriteLine(con, record.line);
  consoleWriteLine(con);
  consoleWrite(con, "料金FILEを分割しますか？([Y]es/[N]o/[Q]uit) : ");
  consoleFlush(con);
  for (;;) {
    const int key = !given                      ? readAnswerKey(con)
                    : *given == SplitAnswer::Yes ? 'Y'
                    : *given == SplitAnswer::No  ? 'N'
                                                 : 'Q';
    if (key == 'Y' || key == 'y' || key == kKanaYes) {
      consoleWriteLine(con, "Yes!");
      return SplitAnswer::Yes;
    }
    if (key == 'N' || key == 'n' || key == kKanaNo || key < 0) {
      consoleWriteLine(con, "No!");
      return SplitAnswer::No;
    }
    if (key == 'Q' || key == 'q' || key == kKanaQuit) {
      consoleWriteLine(con, "処理を中断します。");
      consoleFlush(con);
      return SplitAnswer::Quit;
    }
  }
}

RunEnd writeMonthlyReport(Monitor& m, const MonthCalendar& closed, ReportFile& report,
                          Status opened) {
  if (RunEnd end = recountPeriod(m, closed); end.ended()) return end;
  const StatusFigures figures = statusFigures(m.settings, m.totals, closed, m.run.today);
  Status written = opened;
  if (written) {
    written = appendReport(report, monthlyReportLines(m.settings, m.totals, figures, m.run.today));
  }
  if (!written) {
    writeReportFailure(m.console, m.settings, report, written);
    return exitWith(10);
  }
  return goOn();
}

namespace {

// The report of a closed period, before its first split: once a run, and
// not at all when the report file already holds it (an earlier run, or one
// running now, split part of the period). The file stays locked from the
// look into it to the end of the report.
RunEnd reportOnce(Monitor& m, const MonthCalendar& closed) {
  const Settings& s = m.settings;
  std::vector<MonthCalendar>& reported = m.split.reportedPeriods;
  if (!s.reportDir || std::find(reported.begin(), reported.end(), closed) != reported.end()) {
    return goOn();
  }
  reported.push_back(closed);
  ReportFile report;
  const Status opened = openReportFile(report, reportFileName(*s.reportDir, closed.end.year));
  RunEnd end = goOn();
  if (!opened || !reportFileHolds(report, closed)) {
    consoleWriteLine(m.console, "□ 集計結果を [" + displayPath(*s.reportDir) + "] へ出力中です...");
    consoleWriteLine(m.console);
    end = writeMonthlyReport(m, closed, report, opened);
  }
  closeReportFile(report);
  return end;
}

}  // namespace

OfferEnd offerSplit(Monitor& m) {
  const Settings& s = m.settings;
  SplitState& split = m.split;
  const CallRecord& r = m.record;
  const MonthCalendar closed = computePeriod(s.splitDay, r.date, s.startDates);
  const Date cutOff = cutOffDate(closed, s.splitDay);
  const SplitDone thisSplit{m.logs.currentFile, cutOff};
  std::optional<SplitAnswer> given;
  if (s.splitMode == SplitMode::Yes) {
    // A divider that ends well but leaves the call in the log would be
    // started for it again and again.
    if (std::find(split.done.begin(), split.done.end(), thisSplit) != split.done.end()) {
      consoleFlush(m.console);  // the lines before it first
      writeErrorLine("yrn: the divider left calls before " + dateText(cutOff) + " in " +
                     m.logs.entries[m.logs.currentFile].path +
                     "; no further split in this run");
      split.splitAllowed = false;
      return {};
    }
    given = SplitAnswer::Yes;
  } else if (s.noQuestions) {
    // A run that may ask nothing takes the answer of an empty input.
    given = SplitAnswer::No;
  }
  const SplitAnswer answer = askSplit(m.console, r, formatOfLastLine(m.logs).name, given);
  if (answer == SplitAnswer::Quit) return {exitWith(0)};
  split.askAgain = answer == SplitAnswer::Yes;
  if (!split.askAgain) return {};

  Console& con = m.console;
  if (!split.splitNoticeShown) {
    showNotice(con);
    split.splitNoticeShown = true;
  }
  if (RunEnd end = reportOnce(m, closed); end.ended()) return {end};

  consoleWriteLine(con, "□ 料金fileの分割中です...");
  const DividerCommand command =
      buildDividerCommand(s, cutOff, m.logs.entries[m.logs.currentFile].path);
  split.commandText = command.text;
  // The divider writes to the same screen: ours first. Under --json,
  // --oneline and --alert (runs that ask nothing) its output joins what the
  // run holds, so that standard output keeps the document or the lines alone.
  consoleFlush(con);
  std::string dividerOutput;
  const CommandResult result = runCommand(command.pieces, environmentValue("PATH"),
                                          s.noQuestions ? &dividerOutput : nullptr);
  consoleWrite(con, dividerOutput);
  if (!showOutcome(con, split.commandText, result)) {
    split.splitAllowed = false;
    const std::string hint = startFailureHint(command.pieces, result, currentDirectory());
    if (!hint.empty()) consoleHint(con, hint);
  }
  split.done.push_back(thisSplit);
  return {goOn(), true};
}

}  // namespace yrn
