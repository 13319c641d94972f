// YRN.CFG: finding it from Settings.configPath and reading it into Settings.
#pragma once

#include <string>

#include "monitor/driver/monitor.h"
#include "platform/files.h"

namespace yrn {
using namespace common;

// Finds and reads the configuration once; on return configPath names what
// was read. Prints the not-found message when there is none; never ends
// the run. The first class-A network adds the ASCII-NET base fee to
// m.totals.asciiNetCharge.
void readConfiguration(Monitor& m);

// Opens the configuration that configPath points to: YRN.CFG in the
// directory it names (also without a final separator), else configPath as
// the file itself, else YRN.CFG along PATH and last in the current
// directory. On success configPath names the directory (as given) or the
// file opened; otherwise it keeps the path tried as a file, or stays empty.
bool openConfiguration(std::string& configPath, TextReader& file);

}  // namespace yrn
