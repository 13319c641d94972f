// The status screen: everything the fee monitor prints after counting.
#pragma once

#include "monitor/driver/monitor.h"
#include "platform/clock.h"

// Draws the whole screen for `today`, each line through the pager.
void showStatusScreen(Monitor& m, DateValue today);
