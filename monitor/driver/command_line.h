// The fee monitor's command line: which YRN.CFG is read, then the options
// and fee-log paths over it; the help and version screens.
#pragma once

#include <string>
#include <vector>

#include "monitor/driver/monitor.h"

// Reads the arguments (without the program name), calls readConfiguration
// at most once and fills m.settings. The help and version options print
// their screen and end the run with exit code 0 (m.run.finished).
void readCommandLine(Monitor& m, const std::vector<std::string>& args);
