// The merged reader: the open fee logs read in turn as one stream of calls.
#pragma once

#include <cstdint>

#include "monitor/discovery/fee_file_list.h"
#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// Fills m.record from the next line of the next log in turn (fileIndex 0),
// or of the log fileIndex. Empty lines are skipped; a ";" line gives no
// record and is not counted; an unrecognised line is counted in
// m.totals.badLineCount. m.record.valid tells whether a call was read.
void readNextRecord(Monitor& m, uint8_t fileIndex = 0);

// 0 when no log has a line left, 2 when every log has, 1 otherwise.
int feeFilesState(FeeFileList& files);
// The same question as feeFilesState(files) != 0, asked after every line:
// looks first at the log `from` (the one last read), so it rarely needs to
// look at more than one.
bool anyFeeFileHasLines(FeeFileList& files, uint8_t from);

// Closes, and opens again from the first line, every active log.
void closeAllFeeFiles(FeeFileList& files);
Status reopenAllFeeFiles(FeeFileList& files);
// Closes and reopens the one log `index` (1 to count).
Status reopenFeeFile(FeeFileList& files, int index);

}  // namespace yrn
