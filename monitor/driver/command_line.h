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

// True when the argument is an option: it begins with "-", or with "/" and
// holds no second "/" and names no existing file or directory (so /C- is an
// option and /home/me/logs/ a path).
bool isOption(const std::string& arg);
