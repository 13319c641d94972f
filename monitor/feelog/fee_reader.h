// The open fee logs, and the merged reader that reads them in turn as one
// stream of calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "monitor/feelog/call_record.h"
#include "platform/files.h"
#include "platform/status.h"

namespace yrn {

constexpr int kMaxFeeLogs = 20;

struct FeeLog {
  std::string path;     // as opened
  bool active = false;  // found and open for reading
  common::TextReader file;
};

struct FeeLogs {
  uint8_t count = 0;  // 0 to 20
  // Entries 1 to 20 are used; entry 0 stays empty so that indices match
  // currentFile.
  std::array<FeeLog, kMaxFeeLogs + 1> entries;
  uint8_t currentFile = 0;    // the log of the last line read
  uint8_t currentFormat = 0;  // the format code of that line, 0 unrecognised
};

// Fills `record` from the next line of the next log in turn (fileIndex 0),
// or of the log fileIndex. Empty lines are skipped; a ";" line gives no
// record and is not counted; an unrecognised line is counted in
// `badLineCount`. record.valid tells whether a call was read.
void readNextRecord(FeeLogs& logs, CallRecord& record, uint16_t& badLineCount,
                    uint8_t fileIndex = 0);

// 0 when no log has a line left, 2 when every log has, 1 otherwise.
int feeFilesState(FeeLogs& logs);
// The same question as feeFilesState(logs) != 0, asked after every line:
// looks first at the log last read, so it rarely needs to look at more.
bool anyFeeFileHasLines(FeeLogs& logs);

// Closes every active log.
void closeAllFeeFiles(FeeLogs& logs);
// Closes every active log and opens it again at its first line; the error of
// the first that no longer opens.
common::Status reopenAllFeeFiles(FeeLogs& logs);
// The first read error met in any log, else kOk.
common::Status feeLogsStatus(const FeeLogs& logs);

}  // namespace yrn
