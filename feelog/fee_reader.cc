/*
 * Reads fee logs by turns, one line from each that still has lines. findTurn lists the indexes of
 * those logs, which count from 1, and readRestOfTurn moves `next` along that list or drops a log
 * that has run out. Closing, reopening or reading a log by its index forgets the list, since it
 * may no longer match the files.
 */
#include "feelog/fee_reader.h"

namespace feelog {

using namespace common;

namespace {

bool hasLines(FeeLog& log) { return log.active && !textAtEnd(log.file); }

Status reopen(FeeLog& log) {
  closeTextFile(log.file);
  return openTextFile(log.file, log.path);
}

// The place in the turn of the log after `current`.
uint8_t placeAfter(const FeeLogs& logs, uint8_t current) {
  // With logs 1, 2 and 4 in the turn, 2 gives place 2 (log 4); after 4 none is higher, so it
  // starts over at place 0.
  for (uint8_t i = 0; i < logs.withLines; ++i) {
    if (logs.turn[i] > current) return i;
  }
  return 0;
}

}  // namespace

void findTurn(FeeLogs& logs) {
  logs.withLines = 0;
  for (uint8_t i = 1; i <= logs.count; ++i) {
    if (hasLines(logs.entries[i])) logs.turn[logs.withLines++] = i;
  }
  logs.next = placeAfter(logs, logs.currentFile);
}

void readNextRecordFrom(FeeLogs& logs, CallRecord& record, uint16_t& badLineCount,
                        uint8_t fileIndex) {
  record.valid = false;
  record.line = {};
  // Set even when the log has no lines, so that the next findTurn goes on after it.
  logs.currentFile = fileIndex;
  forgetTurn(logs);
  if (fileIndex > logs.count || !hasLines(logs.entries[fileIndex])) return;
  TextFile& file = logs.entries[fileIndex].file;
  std::string_view line;
  while (readLineView(file, line) && line.empty()) {
  }
  recordOfLine(logs, line, record, badLineCount);
}

std::string_view readRestOfTurn(FeeLogs& logs, TextFile& file) {
  std::string_view line;
  while (line.empty() && readLineView(file, line)) {
  }
  if (textAtEnd(file)) {
    // `next` is not raised here: with logs 1, 2, 4 and `next` at 1, dropping log 2 leaves 1, 4 and
    // `next` already at log 4.
    leaveTurn(logs);
  } else if (++logs.next >= logs.withLines) {
    logs.next = 0;
  }
  return line;
}

// Needs at least one log in the turn, as the unsigned count would wrap below 0.
void leaveTurn(FeeLogs& logs) {
  // The log after it moves up to its place.
  --logs.withLines;
  for (uint8_t i = logs.next; i < logs.withLines; ++i) logs.turn[i] = logs.turn[i + 1];
  if (logs.next >= logs.withLines) logs.next = 0;
}

FeeFilesState feeFilesState(FeeLogs& logs) {
  int withLines = 0;
  for (int i = 1; i <= logs.count; ++i) {
    if (hasLines(logs.entries[i])) {
      ++withLines;
    } else if (withLines > 0) {
      // A log without lines after one with lines settles the answer; the reverse order is caught
      // by the count at the end.
      return FeeFilesState::SomeHaveLines;
    }
  }
  if (withLines == 0) return FeeFilesState::NoneHasLines;
  return withLines == logs.count ? FeeFilesState::AllHaveLines : FeeFilesState::SomeHaveLines;
}

void closeAllFeeFiles(FeeLogs& logs) {
  for (int i = 1; i <= logs.count; ++i) {
    if (logs.entries[i].active) closeTextFile(logs.entries[i].file);
  }
  forgetTurn(logs);
}

Status reopenAllFeeFiles(FeeLogs& logs) {
  forgetTurn(logs);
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

}  // namespace feelog
