// The fee monitor's run sequence.
#pragma once

#include <string>
#include <vector>

#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// Runs the fee monitor once over the arguments (without the program name)
// and gives its exit code: 1 when today's charges exceed today's limit.
int runMonitor(Monitor& m, const std::vector<std::string>& args);

}  // namespace yrn
