// The status screen: everything the fee monitor prints after counting.
#pragma once

#include "monitor/driver/monitor.h"
#include "monitor/driver/run_state.h"

namespace yrn {
using namespace common;

// Draws the whole screen for `today`, each line through the pager.
void showStatusScreen(Monitor& m, DateValue today);

}  // namespace yrn
