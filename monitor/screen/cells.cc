/*
 * Keeps no state of its own: the caller's column variable passes through the calls and decides
 * between starting and ending a line, so a group must finish with closeCellGroup.
 */
#include "monitor/screen/cells.h"

#include <string>

namespace yrn {

using namespace common;

void writeCell(Pager& pager, std::string_view text, CellColumn& column) {
  if (column == CellColumn::LeftFree) {
    // The left half bypasses the pager, so that a pair costs one pager step and not two.
    consoleWrite(pager.console, "  ");
    consoleWrite(pager.console, text);
    column = CellColumn::RightPending;
    return;
  }
  consoleWrite(pager.console, "  |  ");
  pagedLine(pager, text);
  column = CellColumn::LeftFree;
}

void closeCellGroup(Pager& pager, CellColumn& column) {
  if (column == CellColumn::RightPending) {
    pagedLine(pager, "  |" + std::string(38, '='));
  }
  column = CellColumn::LeftFree;
}

}  // namespace yrn
