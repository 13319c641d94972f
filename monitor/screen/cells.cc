#include "monitor/screen/cells.h"

#include <string>

#include "monitor/driver/pager.h"
#include "platform/console.h"

namespace yrn {
using namespace common;

void writeCell(Monitor& m, std::string_view text, CellColumn& column) {
  if (column == CellColumn::LeftFree) {
    consoleWrite(m.console, "  ");
    consoleWrite(m.console, text);
    column = CellColumn::RightPending;
    return;
  }
  consoleWrite(m.console, "  |  ");
  pagedLine(m, text);
  column = CellColumn::LeftFree;
}

void closeCellGroup(Monitor& m, CellColumn& column) {
  if (column == CellColumn::RightPending) {
    pagedLine(m, "  |" + std::string(38, '='));
  }
  column = CellColumn::LeftFree;
}

}  // namespace yrn
