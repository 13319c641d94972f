// Splitting the log at the cut-off.
#pragma once

#include <string>

#include "divider/divider.h"
#include "divider/line_date.h"

namespace sab_len {

enum class LineGoes { Split, Log };

// Where a line goes: a line dated before the cut-off to the split part
// wherever it stands; an undated one to the split part while no line on or
// after the cut-off has been met (`metNewer`), else it stays; every other
// line stays. Without a cut-off every line stays.
LineGoes whereLineGoes(const LineDate& date, bool hasCutOff, const common::Date& cutOff,
                       bool metNewer);

// One scan of the log writes the split-off lines to the end of the split file
// (made only when a line goes there; none with -E) and the kept lines to a
// new file beside the log. Lines that are appended to the log meanwhile are
// carried too: the log is read until it stands still. Bytes from a DOS
// end-of-file mark on stay in the log as they are, after the kept lines
// (unless they are only such marks). Only when both files are on the disk
// do the kept lines replace the log, renamed over it; the journal makes the
// split lines and the replacement one step for a later run when this one
// is stopped. Any failure leaves the log as it was and the split file as
// before the run. Stops before writing anything when an output file would
// be the log itself or a name in the way is no regular file of the user's.
// Gives 0 or the exit code of the report written.
int divideLog(Divider& d);

// The split file's path: in tempDir with -A, else in the output directory.
std::string splitPathOf(const Divider& d);

}  // namespace sab_len
