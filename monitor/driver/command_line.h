// The fee monitor's command line: which YRN.CFG is read, then the options
// and fee-log paths over it.
#pragma once

#include <string>
#include <vector>

#include "monitor/config/settings.h"
#include "platform/console.h"

namespace yrn {

enum class CommandLineEnd { Run, Help, Version };

// Reads the arguments (without the program name), calls readConfiguration
// at most once and fills the settings. -H, -? and -!, --version end the
// reading at their place and say which screen to show.
// Long options: --json (no key wait, no question); --chart FILE, whose FILE
// is the next argument, taken as it is.
CommandLineEnd readCommandLine(Settings& settings, common::Console& console,
                               const std::vector<std::string>& args);

// True when the arguments hold --json (the FILE of --chart not counted), so
// the run can keep its progress lines off the document before reading them.
bool asksForJson(const std::vector<std::string>& args);

// True when the arguments hold --help (the FILE of --chart not counted): its
// list is printed before anything is read.
bool asksForHelpList(const std::vector<std::string>& args);

}  // namespace yrn
