// YRN.CFG: finding it from Settings.configPath and reading it into Settings.
#pragma once

#include "monitor/driver/monitor.h"

// Finds and reads the configuration once; on return configPath names what
// was read. Prints the not-found message when there is none; never ends
// the run. The first class-A network adds the ASCII-NET base fee to
// m.totals.asciiNetCharge.
void readConfiguration(Monitor& m);
