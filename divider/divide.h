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
// (created only when a line goes there; none with -E) and the kept lines to
// the temporary file. Only when both are on the disk do the kept lines
// replace the log; then, with -A, the split file is packed. Any failure
// leaves the log as it was and the split file as before the run. Stops
// before writing anything when an output file would be the log itself.
// Gives 0 or the exit code of the report written.
int divideLog(Divider& d);

}  // namespace sab_len
