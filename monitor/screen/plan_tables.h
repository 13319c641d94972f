// The discount-plan tables at the foot of the status screen: for each
// selected TeleJozu course and TeleWise plan what it would discount now,
// the bill, and a month-end forecast; the subscribed one marked " * ".
#pragma once

#include "common/pager.h"
#include "monitor/accounting/status_figures.h"

namespace yrn {

// The TeleJozu table: its total line, the column heads and one row per
// course selected in Settings.teleJozuTables, each through the pager.
void writeTeleJozuTable(common::Pager& pager, const StatusView& v);

// The TeleWise table: the column heads and one row per plan selected in
// Settings.teleWiseTables.
void writeTeleWiseTable(common::Pager& pager, const StatusView& v);

}  // namespace yrn
