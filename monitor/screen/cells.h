// The two-column cell writer of the budget and today groups: two cells of
// 34 columns share a line, an unpaired left cell gets a filler on the right.
#pragma once

#include <string_view>

#include "common/pager.h"

namespace yrn {

enum class CellColumn { LeftFree, RightPending };

// Left-free: "  " and the text, no line end. Right-pending: "  |  ", the
// text and a line end through the pager. The column flips.
void writeCell(common::Pager& pager, std::string_view text, CellColumn& column);

// A pending left cell gets "  |" and 38 "=" and a line end; the column is
// left-free afterwards.
void closeCellGroup(common::Pager& pager, CellColumn& column);

}  // namespace yrn
