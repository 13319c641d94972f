#include "feelog/fee_reader.h"

#include "feelog/line_parser.h"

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
  logs.turnKnown = true;
}

void readNextRecord(FeeLogs& logs, CallRecord& record, uint16_t& badLineCount,
                    uint8_t fileIndex) {
  record.valid = false;
  record.line = {};
  if (!logs.turnKnown) findTurn(logs);
  if (fileIndex != 0) {
    // Out of turn: the turn is worked out again before the next read in it.
    logs.currentFile = fileIndex;
    logs.turnKnown = false;
    if (fileIndex > logs.count || !hasLines(logs.entries[fileIndex])) return;
  } else {
    if (logs.withLines == 0) return;
    logs.currentFile = logs.turn[logs.next];
  }

  TextFile& file = logs.entries[logs.currentFile].file;
  while (readLineView(file, record.line) && record.line.empty()) {
  }
  if (logs.turnKnown) {
    // A log read to its end leaves the turn; the one after it moves up.
    if (textAtEnd(file)) {
      --logs.withLines;
      for (uint8_t i = logs.next; i < logs.withLines; ++i) logs.turn[i] = logs.turn[i + 1];
    } else {
      ++logs.next;
    }
    if (logs.next >= logs.withLines) logs.next = 0;
  }
  // Empty lines and comments are neither calls nor unreadable.
  if (record.line.empty() || record.line.front() == ';') return;

  record.charge = 0;
  record.complete = false;
  const FormatAndDate found = formatAndDate(record.line);
  logs.currentFormat = found.format;
  if (found.format == 0) {
    ++badLineCount;
    return;
  }
  record.valid = true;
  record.date = found.date;
}

void completeRecord(CallRecord& record, const LogFormat& format) {
  if (record.complete) return;
  record.complete = true;
  parseCallFields(record.line, format, record);
  if (format.duration == DurationForm::FromTimes) durationFromTimes(record);
  if (format.time == TimeForm::End) startFromEnd(record);
}

FeeFilesState feeFilesState(FeeLogs& logs) {
  int withLines = 0;
  for (int i = 1; i <= logs.count; ++i) {
    if (hasLines(logs.entries[i])) {
      ++withLines;
    } else if (withLines > 0) {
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
  logs.turnKnown = false;
}

Status reopenAllFeeFiles(FeeLogs& logs) {
  logs.turnKnown = false;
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
