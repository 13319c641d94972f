#include "common/pager.h"

namespace common {

void pagerStep(Pager& pager) {
  if (!pager.keyWait) return;
  pager.linesSincePause++;
  if (pager.linesSincePause >= pager.pageLength - 1) {
    morePrompt(pager);
    pager.linesSincePause = 1;
  }
}

void morePrompt(Pager& pager) {
  consoleWrite(pager.console, "[more]");
  consoleFlush(pager.console);
  consoleReadKey(pager.console);
  for (int i = 0; i < 6; ++i) consoleWrite(pager.console, "\b \b");
  consoleFlush(pager.console);
}

void pagedLine(Pager& pager, std::string_view text) {
  consoleWriteLine(pager.console, text);
  pagerStep(pager);
}

}  // namespace common
