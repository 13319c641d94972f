/*
 * Writes console lines and counts them toward a page; a full page stops at a key prompt that is
 * then wiped from the screen.
 */
#include "monitor/driver/pager.h"

#include "platform/console.h"

namespace yrn {
using namespace common;

void pagerStep(Monitor& m) {
  if (!m.settings.keyWait) return;
  m.run.linesSincePause++;
  if (m.run.linesSincePause >= m.run.pageLength - 1) {
    morePrompt(m);
    m.run.linesSincePause = 1;
  }
}

void morePrompt(Monitor& m) {
  consoleWrite(m.console, "[more]");
  consoleFlush(m.console);
  consoleReadKey(m.console);
  // One erasing step for each of the six characters of "[more]"; the count must follow the
  // prompt's length.
  for (int i = 0; i < 6; ++i) consoleWrite(m.console, "\b \b");
  consoleFlush(m.console);
}

void pagedLine(Monitor& m, std::string_view text) {
  consoleWriteLine(m.console, text);
  pagerStep(m);
}

}  // namespace yrn
