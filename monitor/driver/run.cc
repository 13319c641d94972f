#include "monitor/driver/run.h"

#include <optional>
#include <string>
#include <string_view>

#include "feelog/fee_reader.h"
#include "monitor/accounting/accounting_pass.h"
#include "monitor/accounting/day_figures.h"
#include "monitor/accounting/months_pass.h"
#include "monitor/accounting/status_figures.h"
#include "monitor/discovery/locate.h"
#include "monitor/driver/command_line.h"
#include "monitor/driver/help_screen.h"
#include "monitor/export/alert.h"
#include "monitor/export/json_history.h"
#include "monitor/export/json_status.h"
#include "monitor/explain/explain_tables.h"
#include "monitor/explain/history_csv.h"
#include "monitor/export/month_chart.h"
#include "monitor/export/oneline.h"
#include "monitor/screen/days_table.h"
#include "monitor/screen/months_table.h"
#include "monitor/screen/status_screen.h"
#include "monitor/split/split_offer.h"
#include "monitor/tariff/period_setup.h"
#include "monitor/watch/watch.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace yrn {

using namespace common;

namespace {

// A --json run writes its messages into a buffer instead of the console,
// so that standard output carries the document alone; so do --oneline and
// --alert, whose lines stand alone, and --csv, whose messages go to
// standard error.
struct HeldOutput {
  bool on = false;
  bool json = false;  // the messages go into the document
  bool oneLine = false;  // --watch --json: each document on one line (JSON Lines)
  bool hints = false;  // --csv: the messages go to standard error
  std::string text;
  std::string* previous = nullptr;  // the console's own capture, if any
};

void holdOutput(Console& con, HeldOutput& held, bool json, bool hints = false) {
  held.on = true;
  held.json = json;
  held.hints = hints;
  held.previous = con.capture;
  con.capture = &held.text;
}

// Gives the console back; what was held is no longer diverted.
void releaseOutput(Console& con, HeldOutput& held) {
  if (held.on) con.capture = held.previous;
  held.on = false;
}

// A --csv run gives the console back and says on standard error what it
// held, line by line, so that standard output carries the CSV alone.
void releaseHeldAsHints(Console& con, HeldOutput& held) {
  if (!held.on) return;
  releaseOutput(con, held);
  const std::string lines = std::move(held.text);
  held.text.clear();
  std::string_view text = lines;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    if (!line.empty()) consoleHint(con, line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 2);
  }
}

// Everything written goes out; a console that could not be written to ends
// the run as an I/O error.
RunEnd finish(Monitor& m, RunEnd end) {
  consoleFlush(m.console);
  if (Status written = consoleStatus(m.console); !written && end.kind != RunEnd::kRuntimeError) {
    return runtimeError(written.error);
  }
  return end;
}

// The end of a run before the screen: a --json run still writes a document,
// with the messages the run wrote and an I/O error that ended it.
RunEnd endEarly(Monitor& m, HeldOutput& held, RunEnd end) {
  if (!held.on) return finish(m, end);
  if (held.hints) {
    releaseHeldAsHints(m.console, held);
    return finish(m, end);
  }
  releaseOutput(m.console, held);
  // --oneline and --alert: a run that gets to no line says why, as it would
  // have said it on the screen.
  if (!held.json) {
    consoleWriteLines(m.console, held.text);
    return finish(m, end);
  }
  const bool failed = end.kind == RunEnd::kRuntimeError;
  const int exitCode = failed ? runtimeErrorExitCode(end.code) : end.code;
  const std::string document =
      endedRunJson(exitCode, failed ? end.code : 0, messageLines(held.text));
  consoleWriteBytes(m.console, held.oneLine ? jsonLine(document) : document);
  return finish(m, exitWith(exitCode));
}

std::vector<std::string> feeLogPaths(const feelog::FeeLogs& logs) {
  std::vector<std::string> paths;
  for (int i = 1; i <= logs.count; ++i) {
    if (logs.entries[i].active) paths.push_back(logs.entries[i].path);
  }
  return paths;
}

// Keeps the last page readable, unless q at a prompt ended the paging.
void lastPrompt(Monitor& m) {
  if (m.pager.keyWait && m.pager.linesSincePause != 1) morePrompt(m.pager);
}

// --months: every period of the logs in one pass, with no split offer, as
// a table or a document (with --days, today's period day by day after it).
// The exit code is 0: the run sets no limit for today.
RunEnd showEveryPeriod(Monitor& m, HeldOutput& held) {
  std::vector<PeriodTotals> periods;
  if (RunEnd end = countEveryPeriod(m, periods); end.ended()) {
    return endEarly(m, held, end);
  }
  const PeriodDays days = periodDays(
      m.settings, periodOf(m.settings, periods, m.calendar).totals, m.calendar, m.run.today);
  const PeriodDays* withDays = m.settings.daysTable ? &days : nullptr;
  if (m.settings.csvOutput) {
    releaseHeldAsHints(m.console, held);
    consoleWriteBytes(m.console, monthsCsv(m.settings, periods));
    return finish(m, exitWith(0));
  }
  if (held.on) {
    releaseOutput(m.console, held);
    const std::string document =
        monthsJson(m.settings, periods, withDays, m.totals.badLineCount,
                   feeLogPaths(m.logs), 0, messageLines(held.text));
    consoleWriteBytes(m.console, held.oneLine ? jsonLine(document) : document);
    return finish(m, exitWith(0));
  }
  showMonthsTable(m.pager, m.settings, periods);
  if (withDays != nullptr) showDaysTable(m.pager, m.settings, days);
  lastPrompt(m);
  return finish(m, exitWith(0));
}

// The exit code of the count in m.totals: 1 over today's limit, else 0;
// 11 when the --chart picture asked for cannot be written.
int settleCount(Monitor& m) {
  int exitCode = m.run.overTodayLimit ? 1 : 0;
  if (!m.settings.chartPath.empty()) {
    const StatusFigures figures =
        statusFigures(m.settings, m.totals, m.calendar, m.run.today);
    const StatusView view{m.settings, m.totals, figures, m.callable};
    if (!writeMonthChart(m.pager, view, m.settings.chartPath)) {
      exitCode = kChartNotWrittenExitCode;
    }
  }
  return exitCode;
}

// The counted status: the document (with the messages the run wrote), the
// --days table or the status screen.
void writeCount(Monitor& m, int exitCode, bool json, bool oneLine,
                const std::string& messages) {
  const StatusFigures figures =
      statusFigures(m.settings, m.totals, m.calendar, m.run.today);
  const StatusView view{m.settings, m.totals, figures, m.callable};
  // --days: the period day by day instead of the screen.
  const PeriodDays days = periodDays(m.settings, m.totals, m.calendar, m.run.today);
  if (json) {
    const std::string document =
        statusJson(view, m.run.overTodayLimit, feeLogPaths(m.logs), exitCode,
                   messageLines(messages), m.settings.daysTable ? &days : nullptr);
    consoleWriteBytes(m.console, oneLine ? jsonLine(document) : document);
  } else if (m.settings.daysTable) {
    showDaysTable(m.pager, m.settings, days);
  } else {
    showStatusScreen(m.pager, view);
  }
}

// The accounting pass, which stops at the call of an old month while a
// split may be offered for it; after the offer the pass goes on with that
// call, or, once the divider has run, counts every log again from its first
// line: reading only the divided log again would count its lines before
// the old call twice (unreadable lines, and this month's calls in a log not
// in date order), and the other logs' sums cannot be told apart from its own.
RunEnd countThePeriod(Monitor& m) {
  // --split=no, or no divider configured: no old month is offered for a split.
  const bool offering =
      m.settings.splitMode != SplitMode::No && !m.settings.dividerCommand.empty();
  const auto mayOffer = [&] { return offering && m.split.splitAllowed && m.split.askAgain; };
  PassEnd pass = accountingPass(m, mayOffer());
  while (pass.atOldMonth) {
    const OfferEnd offer = offerSplit(m);
    if (offer.end.ended()) return offer.end;
    if (!offer.divided) {
      pass = resumePass(m, mayOffer());
      continue;
    }
    feelog::closeAllFeeFiles(m.logs);
    if (Status opened = feelog::reopenAllFeeFiles(m.logs); !opened) {
      return runtimeError(opened.error);
    }
    pass = accountingPass(m, mayOffer());
  }
  return pass.end;
}

// --oneline or --alert in place of the screen: the exit code of the run
// with their lines.
int showLines(Monitor& m, int exitCode) {
  const StatusFigures figures =
      statusFigures(m.settings, m.totals, m.calendar, m.run.today);
  const StatusView view{m.settings, m.totals, figures, m.callable};
  if (m.settings.onelineOutput) {
    consoleWriteBytes(m.console, onelineText(view, m.run.overTodayLimit));
    return exitCode;
  }
  const int alerted = tellAlerts(m.pager, view, m.settings.configPath);
  // A chart not written keeps its code; else the alert's takes the place
  // of the day's limit.
  return exitCode == kChartNotWrittenExitCode ? exitCode : alerted;
}

// --calls and --unreadable: the pass tells each call and each unreadable
// line to the tables, which write them as it goes (a JSON document keeps
// them for its end). No old month is offered for a split, so every line
// number is that of the log as it was read. On the screen with both
// tables, the unreadable lines follow the calls from a second reading.
RunEnd showExplained(Monitor& m, HeldOutput& held) {
  const Settings& s = m.settings;
  const ExplainForm form = held.on && held.json ? ExplainForm::Json
                           : s.csvOutput        ? ExplainForm::Csv
                                                : ExplainForm::Screen;
  ExplainTables tables{s, m.pager, m.logs, m.calendar, form, s.callsTable, s.unreadableTable};
  const bool unreadableAfter = form != ExplainForm::Json && s.callsTable && s.unreadableTable;
  if (unreadableAfter) tables.unreadable = false;
  if (form == ExplainForm::Csv) {
    // What was held goes to standard error now; what the pass writes is held
    // again, the rows passing it.
    releaseHeldAsHints(m.console, held);
    holdOutput(m.console, held, false, true);
    tables.csvOutput = held.previous;
  }
  if (form != ExplainForm::Json) {
    if (tables.calls) {
      beginCallsTable(tables);
    } else {
      beginUnreadableTable(tables);
    }
  }
  const CountObserver observer = explainObserver(tables);
  m.observer = &observer;
  RunEnd end = accountingPass(m, false).end;
  if (!end.ended() && unreadableAfter) {
    const StatusFigures figures = statusFigures(s, m.totals, m.calendar, m.run.today);
    endCallsTable(tables, m.totals, figures);
    tables.calls = false;
    tables.unreadable = true;
    beginUnreadableTable(tables);
    end = readUnreadableAgain(m);
  }
  m.observer = nullptr;
  if (end.ended()) return endEarly(m, held, end);

  const StatusFigures figures = statusFigures(s, m.totals, m.calendar, m.run.today);
  const StatusView view{s, m.totals, figures, m.callable};
  int exitCode = m.run.overTodayLimit ? 1 : 0;
  if (!s.chartPath.empty() && !writeMonthChart(m.pager, view, s.chartPath)) {
    exitCode = kChartNotWrittenExitCode;
  }
  if (form == ExplainForm::Json) {
    releaseOutput(m.console, held);
    Json explained;
    addExplainJson(explained, tables);
    consoleWriteBytes(m.console, statusJson(view, m.run.overTodayLimit, feeLogPaths(m.logs),
                                            exitCode, messageLines(held.text), nullptr,
                                            &explained));
    return finish(m, exitWith(exitCode));
  }
  if (form == ExplainForm::Csv) {
    releaseHeldAsHints(m.console, held);
    return finish(m, exitWith(exitCode));
  }
  if (tables.unreadable) {
    endUnreadableTable(tables, m.totals.badLineCount);
  } else {
    endCallsTable(tables, m.totals, figures);
  }
  lastPrompt(m);
  return finish(m, exitWith(exitCode));
}

}  // namespace

RunEnd runMonitor(Monitor& m, const std::vector<std::string>& args) {
  // A command line that cannot be read as meant: nothing runs.
  const EarlyOptions early = readEarlyOptions(args);
  if (!early.error.empty()) {
    consoleHint(m.console, early.error);
    return exitWith(kBadOptionExitCode);
  }
  for (const std::string& hint : early.hints) consoleHint(m.console, hint);
  // Defaults are the member initialisers of the records in m. The moment is
  // --date's, else the clock's, read once: a run that passes midnight keeps
  // the day it started on.
  const LocalTime now = early.dateGiven ? early.moment : clockNow();
  m.run.today = dateOf(now);
  m.run.hour = now.hour;
  m.pager.pageLength = consolePageLength();
  m.pager.columns = consoleColumns();

  // A completion script comes first of all, alone on standard output.
  if (const std::optional<Shell> shell = asksForCompletion(args)) {
    printCompletionScript(m.console, *shell);
    return finish(m, exitWith(0));
  }
  HeldOutput held;
  const bool json = asksForJson(args);
  // --watch shows what the start wrote above each of its screens.
  if (holdsScreenOutput(args) || early.watchSeconds != 0) holdOutput(m.console, held, json);
  held.oneLine = json && early.watchSeconds != 0;
  // The list of --help comes at once: no progress line, nothing read.
  if (asksForHelpList(args)) {
    printHelpList(m.console);
    return endEarly(m, held, exitWith(0));
  }
  // So does the line of --version.
  if (asksForVersionLine(args)) {
    printVersionLine(m.console);
    return endEarly(m, held, exitWith(0));
  }
  // A CSV run holds the messages for standard error.
  if (!json && asksForCsv(args)) holdOutput(m.console, held, false, true);
  const bool progress = showsProgress(args);
  if (progress) {
    consoleLineEnd(m.console);
    consoleWrite(m.console, "Now counting...");
    consoleFlush(m.console);
  }

  // The help and version screens; under --json their lines are the
  // document's messages, so standard output stays one document.
  switch (readCommandLine(m.settings, m.console, args)) {
    case CommandLineEnd::Help:
      printHelpScreen(m.console);
      return endEarly(m, held, exitWith(0));
    case CommandLineEnd::Version:
      printVersionScreen(m.console);
      return endEarly(m, held, exitWith(0));
    case CommandLineEnd::Run:
      break;
  }
  // A watch waits for no key but q.
  m.pager.keyWait = m.settings.keyWait && early.watchSeconds == 0;

  m.calendar = setUpPeriod(m.settings, m.run.today, m.console);
  // The split's cut-off day, unless configured, is the period's start day.
  if (m.settings.splitDay == 0) m.settings.splitDay = m.calendar.start.day;
  if (progress) consoleWriteLine(m.console, " please wait a moment...");

  if (!locateFeeFiles(m.settings, m.pager, m.logs)) {
    return endEarly(m, held, exitWith(kNoFeeLogExitCode));
  }
  if (m.settings.monthsTable) {
    // Every period is counted once: --months is not watched.
    if (held.on && !held.json && !held.hints) {
      releaseOutput(m.console, held);
      consoleWriteLines(m.console, held.text);
    }
    return showEveryPeriod(m, held);
  }
  if (m.settings.callsTable || m.settings.unreadableTable) return showExplained(m, held);
  if (early.watchSeconds != 0) {
    WatchSetup setup{early.watchSeconds, json, early.dateGiven, early.moment, held.text};
    releaseOutput(m.console, held);
    return finish(m, watchStatus(m, setup, StatusShowing{&settleCount, &writeCount}));
  }
  if (RunEnd end = countThePeriod(m); end.ended()) return endEarly(m, held, end);

  const int exitCode = settleCount(m);
  // --csv with --days: the period day by day as CSV, nothing else.
  if (m.settings.csvOutput) {
    releaseHeldAsHints(m.console, held);
    consoleWriteBytes(m.console,
                      daysCsv(periodDays(m.settings, m.totals, m.calendar, m.run.today)));
    return finish(m, exitWith(exitCode));
  }
  if (json) {
    releaseOutput(m.console, held);
    writeCount(m, exitCode, true, false, held.text);
    return finish(m, exitWith(exitCode));
  }
  if (held.on) {
    releaseOutput(m.console, held);
    return finish(m, exitWith(showLines(m, exitCode)));
  }
  writeCount(m, exitCode, false, false, held.text);
  lastPrompt(m);
  return finish(m, exitWith(exitCode));
}

}  // namespace yrn
