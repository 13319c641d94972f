#include "monitor/driver/run.h"

#include "monitor/accounting/accounting_pass.h"
#include "monitor/discovery/locate.h"
#include "monitor/driver/command_line.h"
#include "monitor/driver/pager.h"
#include "monitor/screen/status_screen.h"
#include "monitor/tariff/period_setup.h"
#include "platform/clock.h"
#include "platform/console.h"

int runMonitor(Monitor& m, const std::vector<std::string>& args) {
  // Defaults are the member initialisers of the records in m.
  m.run.pageLength = consolePageLength();
  m.run.today = clockToday();

  consoleLineEnd(m.console);
  consoleWrite(m.console, "Now counting...");
  consoleFlush(m.console);

  readCommandLine(m, args);
  if (m.run.finished) {
    consoleFlush(m.console);
    return m.run.exitCode;
  }

  setUpPeriod(m);
  consoleWriteLine(m.console, " please wait a moment...");

  locateFeeFiles(m);
  if (m.run.finished) {
    consoleFlush(m.console);
    return m.run.exitCode;
  }
  accountingPass(m);
  if (m.run.finished) {
    consoleFlush(m.console);
    return m.run.exitCode;
  }

  showStatusScreen(m, m.run.today);

  // Keep the last page readable.
  if (m.settings.keyWait && m.run.linesSincePause != 1) morePrompt(m);
  consoleFlush(m.console);
  return m.run.overTodayLimit ? 1 : 0;
}
