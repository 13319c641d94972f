#include "monitor/driver/run.h"

#include <string>

#include "monitor/accounting/accounting_pass.h"
#include "monitor/discovery/locate.h"
#include "monitor/driver/command_line.h"
#include "monitor/driver/pager.h"
#include "monitor/export/json_status.h"
#include "monitor/export/month_chart.h"
#include "monitor/screen/status_screen.h"
#include "monitor/tariff/period_setup.h"
#include "monitor/driver/run_state.h"
#include "platform/console.h"

namespace yrn {
using namespace common;

namespace {

// A --json run writes its messages into a buffer instead of the console,
// so that standard output carries the document alone.
struct HeldOutput {
  bool on = false;
  std::string text;
  std::string* previous = nullptr;  // the console's own capture, if any
};

void holdOutput(Console& con, HeldOutput& held) {
  held.on = true;
  held.previous = con.capture;
  con.capture = &held.text;
}

// Gives the console back; what was held is no longer diverted.
void releaseOutput(Console& con, HeldOutput& held) {
  if (held.on) con.capture = held.previous;
  held.on = false;
}

// A console that could not be written to ends the run as an I/O error.
int finish(Monitor& m, int exitCode) {
  consoleFlush(m.console);
  if (Status written = consoleStatus(m.console); !written) {
    failRun(m.run, written.error);
  }
  return exitCode;
}


// The end of a run before the screen: a --json run still writes a document,
// with the messages the run wrote.
int endEarly(Monitor& m, HeldOutput& held) {
  if (held.on) {
    releaseOutput(m.console, held);
    consoleWriteBytes(m.console,
                      endedRunJson(m.run.exitCode, messageLines(held.text)));
  }
  return finish(m, m.run.exitCode);
}

}  // namespace

int runMonitor(Monitor& m, const std::vector<std::string>& args) {
  // Defaults are the member initialisers of the records in m.
  m.run.pageLength = consolePageLength();
  m.run.today = clockToday();

  HeldOutput held;
  const bool json = asksForJson(args);
  if (json) {
    holdOutput(m.console, held);
  } else {
    consoleLineEnd(m.console);
    consoleWrite(m.console, "Now counting...");
    consoleFlush(m.console);
  }

  readCommandLine(m, args);
  // The help and version screens; under --json their lines are the
  // document's messages, so standard output stays one document.
  if (m.run.finished) return endEarly(m, held);

  setUpPeriod(m);
  if (!json) consoleWriteLine(m.console, " please wait a moment...");

  locateFeeFiles(m);
  if (m.run.finished) return endEarly(m, held);
  accountingPass(m);
  if (m.run.finished) return endEarly(m, held);

  if (!m.settings.chartPath.empty()) {
    writeMonthChart(m, m.run.today, m.settings.chartPath);
  }
  const int exitCode = m.run.overTodayLimit ? 1 : 0;
  if (json) {
    releaseOutput(m.console, held);
    consoleWriteBytes(m.console, statusJson(m, m.run.today, exitCode,
                                            messageLines(held.text)));
    return finish(m, exitCode);
  }

  showStatusScreen(m, m.run.today);

  // Keep the last page readable.
  if (m.settings.keyWait && m.run.linesSincePause != 1) morePrompt(m);
  return finish(m, exitCode);
}

}  // namespace yrn
