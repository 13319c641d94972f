/*
 * Holds the rule and border lines the tables share and the title block that opens them; the
 * closing border is left to the caller.
 */
#include "monitor/screen/history_frame.h"

#include "common/display.h"
#include "common/sgr.h"

namespace yrn {

using namespace common;

// This string and the next are built at program start, so static initialisers in other files must
// not read them.
const std::string kHistoryRule = " " + std::string(76, '-');
const std::string kHistoryBorder = "ﾛ" + std::string(76, '-') + "ﾛ";

void writeHistoryTitle(Pager& pager, const Settings& s, std::string_view title,
                       std::string_view right) {
  pagedLine(pager);
  pagedLine(pager, kHistoryBorder);
  // A name of 40 bytes or more still gets one blank before the right-hand text.
  const std::string name = " ＹＲＮ " + std::string(title) + " ";
  // The title in 40 columns after the indent, as the screen's header.
  const std::string gap(name.size() < 40 ? 40 - name.size() : 1, ' ');
  if (s.escDisplay) {
    pagedLine(pager, std::string("  ") + kSgrHeader + name + kSgrReset + gap + std::string(right));
  } else {
    pagedLine(pager, "  " + name + gap + std::string(right));
  }
  pagedLine(pager, kHistoryRule);
}

}  // namespace yrn
