// The table of every accounting period of the fee logs (--months), oldest
// first, one line a period: its calls, the total with tax, the tax, the
// totals with TeleJozu and with TeleWise, the difference to the budget, and
// a bar of the total against the budget. At most 78 columns.
#pragma once

#include <string>
#include <vector>

#include "common/pager.h"
#include "common/usage_bar.h"
#include "monitor/accounting/months_pass.h"
#include "monitor/config/settings.h"

namespace yrn {

void showMonthsTable(common::Pager& pager, const Settings& settings,
                     const std::vector<PeriodTotals>& periods);

// "[", the percentage in 3 columns, "%]:" and a bar of 10 columns, one for
// every full 10 %, in the style of the screen's usage bars.
std::string budgetBar(common::UsageRatio ratio, common::BarStyle style);

// A signed amount: "+" before one above 0.
std::string signedText(int32_t amount);

}  // namespace yrn
