// The status screen: everything the fee monitor prints after counting.
#pragma once

#include "common/pager.h"
#include "monitor/accounting/status_figures.h"

namespace yrn {

// Draws the whole screen for the figures' today, each line through the pager.
void showStatusScreen(common::Pager& pager, const StatusView& v);

}  // namespace yrn
