// The usage-ratio lines: for each discount band and charged network the
// calls, their charges and their share of the period's usage (the total
// without the base charge) as a percentage and a 21-column bar chart.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/pager.h"
#include "common/usage_bar.h"
#include "monitor/config/settings.h"
#include "monitor/accounting/status_figures.h"

namespace yrn {

// The style the settings ask for.
common::BarStyle barStyleOf(const Settings& settings);

// One ratio line through the pager: the 21-column label, the count, the
// amount and its bar.
void writeRatioLine(common::Pager& pager, std::string_view label,
                    const UsageLine& line, common::BarStyle style);

// The usage lines in their order, those the screen writes.
void writeUsageRatios(common::Pager& pager, const StatusView& v);

}  // namespace yrn
