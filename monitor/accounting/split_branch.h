// The offer to cut old months off a fee log: met by the accounting pass
// for a call outside the current period, it asks Yes/No/Quit, writes the
// monthly report of that call's period, runs the divider on the log and
// reads the log again from its first line.
#pragma once

#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// Called by the pass right after each record is read, before it is counted.
// Acts only while some log has lines left, a divider command is configured,
// splitting is allowed and the record is a call; sets the record's
// inPeriod. True when the divider was run (whether or not it succeeded):
// every log is back at its first line, the record is dropped and the pass
// starts its counting over from its start values. Quit, or a report that
// cannot be written, ends the run (m.run.finished); the pass returns at once.
bool offerSplit(Monitor& m);

// The question about the record just read. True for Yes (Y, y, ﾝ), false
// for No (N, n, ﾐ) and at the end of input; Quit (Q, q, ﾀ) ends the run
// with exit code 0. The kana keys are also taken as the UTF-8 bytes a UTF-8
// terminal sends for them.
bool askSplit(Monitor& m);

}  // namespace yrn
