/*
 * Writes lines to the console and, while the key wait is on, adds up the rows they take until the
 * page is full and a key is asked for.
 */
#include "common/pager.h"

#include <algorithm>

namespace common {

int16_t rowsOfLastLine(const Pager& pager) {
  if (pager.columns <= 0) return 1;
  const size_t columns = static_cast<size_t>(pager.columns);
  // Rounds up: 76 columns at width 60 give (76 + 59) / 60 = 2 rows. An empty line gives 0, which
  // the clamp lifts to 1.
  const size_t rows = (pager.console.lastLineWidth + columns - 1) / columns;
  return static_cast<int16_t>(
      std::clamp<size_t>(rows, 1, static_cast<size_t>(std::max<int16_t>(pager.pageLength, 1))));
}

void pagerStep(Pager& pager) {
  if (!pager.keyWait) return;
  pager.linesSincePause = static_cast<int16_t>(pager.linesSincePause + rowsOfLastLine(pager));
  if (pager.linesSincePause >= pager.pageLength - 1) {
    morePrompt(pager);
    // With a page length of 25, one-row lines prompt after 24 lines, then after every 23 more.
    pager.linesSincePause = 1;
  }
}

void morePrompt(Pager& pager) {
  consoleWrite(pager.console, "[more]");
  consoleFlush(pager.console);
  const int key = consoleReadKey(pager.console);
  if (key == 'q' || key == 'Q') pager.keyWait = false;
  for (int i = 0; i < 6; ++i) consoleWrite(pager.console, "\b \b");
  consoleFlush(pager.console);
}

void pagedLine(Pager& pager, std::string_view text) {
  consoleWriteLine(pager.console, text);
  pagerStep(pager);
}

void pagedLineOf(Pager& pager, std::initializer_list<std::string_view> pieces) {
  consoleWritePieces(pager.console, pieces);
  consoleLineEnd(pager.console);
  pagerStep(pager);
}

}  // namespace common
