// The fee monitor's command line: which YRN.CFG is read, then the options
// and fee-log paths over it; the help and version screens.
#pragma once

#include <string>
#include <vector>

#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// Reads the arguments (without the program name), calls readConfiguration
// at most once and fills m.settings. The help and version options print
// their screen and end the run with exit code 0 (m.run.finished).
// Long options: --help and --version as -? and -!; --json (no key wait, no
// question); --chart FILE, whose FILE is the next argument, taken as it is.
void readCommandLine(Monitor& m, const std::vector<std::string>& args);

// True when the arguments hold --json (the FILE of --chart not counted), so
// the run can keep its progress lines off the document before reading them.
bool asksForJson(const std::vector<std::string>& args);

// True when the argument is an option: it begins with "-", or with "/" and
// holds no second "/" and names no existing file or directory (so /C- is an
// option and /home/me/logs/ a path).
bool isOption(const std::string& arg);

}  // namespace yrn
