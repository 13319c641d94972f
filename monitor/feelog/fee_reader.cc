#include "monitor/feelog/fee_reader.h"

#include "monitor/feelog/line_parser.h"

namespace yrn {

using namespace common;

namespace {

bool hasLines(FeeLog& log) { return log.active && !textAtEnd(log.file); }

// The next log in turn that still has a line, or 0 when none has. One turn
// round the list without a line is the same as feeFilesState giving 0, and
// costs one look at each log instead of a full count after each finished one.
uint8_t nextLogWithLines(FeeLogs& logs, uint8_t current) {
  for (int tried = 0; tried < logs.count; ++tried) {
    if (++current > logs.count) current = 1;
    if (hasLines(logs.entries[current])) return current;
  }
  return 0;
}

Status reopen(FeeLog& log) {
  closeTextFile(log.file);
  return openTextFile(log.file, log.path);
}

}  // namespace

void readNextRecord(FeeLogs& logs, CallRecord& record, uint16_t& badLineCount,
                    uint8_t fileIndex) {
  record.valid = false;
  if (fileIndex == 0) {
    const uint8_t next = nextLogWithLines(logs, logs.currentFile);
    if (next == 0) return;
    logs.currentFile = next;
  } else {
    logs.currentFile = fileIndex;
    if (fileIndex > logs.count || !hasLines(logs.entries[fileIndex])) return;
  }

  TextReader& file = logs.entries[logs.currentFile].file;
  // The record's line keeps its storage from call to call.
  while (readTextLine(file, record.line) && record.line.empty()) {
  }
  // Empty lines and comments are neither calls nor unreadable.
  if (record.line.empty() || record.line.front() == ';') return;

  record.charge = 0;
  logs.currentFormat = detectFormat(record.line);
  if (logs.currentFormat == kUnknownFormat) {
    ++badLineCount;
  } else {
    record.valid = true;
  }
  parseFeeLine(record.line, logs.currentFormat, record);
  if (logs.currentFormat == kPhoneTxt) durationFromTimes(record);
}

int feeFilesState(FeeLogs& logs) {
  int withLines = 0;
  for (int i = 1; i <= logs.count; ++i) {
    if (hasLines(logs.entries[i])) {
      ++withLines;
    } else if (withLines > 0) {
      return 1;  // some have lines, some not
    }
  }
  if (withLines == 0) return 0;
  return withLines == logs.count ? 2 : 1;
}

bool anyFeeFileHasLines(FeeLogs& logs) {
  const uint8_t from = logs.currentFile;
  uint8_t index = from >= 1 && from <= logs.count ? from : 1;
  for (int tried = 0; tried < logs.count; ++tried) {
    if (hasLines(logs.entries[index])) return true;
    if (++index > logs.count) index = 1;
  }
  return false;
}

void closeAllFeeFiles(FeeLogs& logs) {
  for (int i = 1; i <= logs.count; ++i) {
    if (logs.entries[i].active) closeTextFile(logs.entries[i].file);
  }
}

Status reopenAllFeeFiles(FeeLogs& logs) {
  for (int i = 1; i <= logs.count; ++i) {
    if (!logs.entries[i].active) continue;
    if (Status opened = reopen(logs.entries[i]); !opened) return opened;
  }
  return kOk;
}

Status feeLogsStatus(const FeeLogs& logs) {
  for (int i = 1; i <= logs.count; ++i) {
    if (Status read = readerStatus(logs.entries[i].file); !read) return read;
  }
  return kOk;
}

}  // namespace yrn
