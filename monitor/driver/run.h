// The fee monitor's run sequence.
#pragma once

#include <string>
#include <vector>

#include "monitor/accounting/monitor.h"

namespace yrn {

// Runs the fee monitor once over the arguments (without the program name):
// exit code 1 when today's charges exceed today's limit, 0 after a normal
// run or an early end, 2 when no fee log could be opened, 10 when the
// monthly report cannot be written, 11 when the chart cannot be; or an
// I/O error that nothing handled, for main() to report (under --json the
// document already carries it, and the run ends with its exit code).
RunEnd runMonitor(Monitor& m, const std::vector<std::string>& args);

}  // namespace yrn
