// The discount-plan tables at the foot of the status screen: for each
// selected TeleJozu course and TeleWise plan what it would discount now,
// the bill, and a month-end forecast; the subscribed one marked " * ".
#pragma once

#include <cstdint>

#include "monitor/driver/monitor.h"
#include "platform/clock.h"

// X scaled to the month end (X + X / elapsed × days left, truncated),
// rounded up to ten yen.
int32_t monthEndAmount(const Monitor& m, DateValue today, int32_t amount);

// The TeleJozu table: its total line, the column heads and one row per
// course selected in Settings.teleJozuTables, each through the pager.
void writeTeleJozuTable(Monitor& m, DateValue today);

// The TeleWise table: the column heads and one row per plan selected in
// Settings.teleWiseTables.
void writeTeleWiseTable(Monitor& m, DateValue today);
