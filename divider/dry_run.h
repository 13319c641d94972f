// sab_len --dry-run: where a division would put the lines of the log, read
// as it stands, with nothing written, moved, deleted or locked.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "common/date.h"
#include "divider/divide.h"
#include "divider/divider.h"

namespace sab_len {

struct LinesAndBytes {
  int64_t lines = 0;
  int64_t bytes = 0;  // as a division writes them: each ended line with CR LF
};

// What a division would do with the lines of a log, counted as they come,
// cut by the division's cutter and routed by its rule (routeNextLine).
struct DryRunTally {
  bool hasCutOff = false;
  common::Date cutOff;
  feelog::LineCutter cut;
  bool metNewer = false;
  // The split-off lines by the month of their date (year * 100 + month),
  // the undated ones on either side, and the dated ones that stay.
  std::map<int, LinesAndBytes> months;
  LinesAndBytes undatedSplit;
  LinesAndBytes undatedKept;
  LinesAndBytes kept;
  LinesAndBytes* line = nullptr;  // where the line being cut is counted
  // From a DOS end-of-file mark (0x1A) on: kept as it is after the kept
  // lines, unless it is only such marks.
  int64_t tailBytes = 0;
  bool tailHasText = false;
};

// Counts the next bytes of the log.
void tallyBlock(DryRunTally& t, std::string_view block);
// Counts a last line whose end has not come, once the log is read.
void tallyOpenLine(DryRunTally& t);

// The lines split off, undated ones included; the lines that stay, and the
// bytes that stay (the kept tail with them).
LinesAndBytes splitOff(const DryRunTally& t);
LinesAndBytes staying(const DryRunTally& t);

// After the checks of a real run (the log opened without its lock), the
// outputs' checks of a real run, then the log read once and the tally
// shown. Gives 0 or the exit code of the report written.
int dryRun(Divider& d);

}  // namespace sab_len
