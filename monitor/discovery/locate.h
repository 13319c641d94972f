// Finding and opening the fee logs.
#pragma once

#include "monitor/driver/monitor.h"

// Fills m.settings.feeFiles with the logs found, each open and active. When
// none opens, prints the not-found report and ends the run with exit code 0.
void locateFeeFiles(Monitor& m);
