// The open fee logs, and the merged reader that reads them in turn as one
// stream of calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "feelog/call_record.h"
#include "feelog/line_parser.h"
#include "feelog/log_formats.h"
#include "feelog/text_file.h"
#include "platform/status.h"

namespace feelog {

constexpr int kMaxFeeLogs = 20;

struct FeeLog {
  std::string path;     // as opened
  bool active = false;  // found and open for reading
  TextFile file;
};

struct FeeLogs {
  uint8_t count = 0;  // 0 to 20
  // Entries 1 to 20 are used; entry 0 stays empty so that indices match
  // currentFile.
  std::array<FeeLog, kMaxFeeLogs + 1> entries;
  uint8_t currentFile = 0;    // the log of the last line read
  uint8_t currentFormat = 0;  // the format code of that line, 0 unrecognised
  // The turn: the active logs that still have lines, in their order, and
  // the place of the next one to read. Worked out again whenever it is
  // empty: forgetTurn empties it after the logs are opened again or read
  // out of turn. (A log read to its end stays at its end, so an empty turn
  // worked out again stays empty.)
  uint8_t withLines = 0;
  uint8_t next = 0;
  std::array<uint8_t, kMaxFeeLogs> turn{};
};

// The format of the line read last (row 0 for a line of no format).
inline const LogFormat& formatOfLastLine(const FeeLogs& logs) {
  return logFormat(logs.currentFormat);
}

// The rest of the call read: its name, times, duration and charge, with
// the start worked out for a format that logs the end (once a call).
inline void completeRecord(CallRecord& record, const LogFormat& format) {
  if (record.complete) return;
  record.complete = true;
  parseCall(record.line, format, record);
}

enum class FeeFilesState : uint8_t {
  NoneHasLines,   // every log is inactive or read to its end
  SomeHaveLines,
  AllHaveLines,   // every log of the list is active and has lines left
};
FeeFilesState feeFilesState(FeeLogs& logs);

// The turn worked out from the logs: which still have lines.
void findTurn(FeeLogs& logs);
// The turn is worked out again before the next read in turn.
inline void forgetTurn(FeeLogs& logs) { logs.withLines = 0; }
// True when some log has a line left.
inline bool anyFeeFileHasLines(FeeLogs& logs) {
  if (logs.withLines == 0) findTurn(logs);
  return logs.withLines != 0;
}

// The log of the line just read, read to its end, leaves the turn.
void leaveTurn(FeeLogs& logs);

// The record of the line just read, `line`: record.line, whether it is a
// call and its date (see readNextRecord).
inline void recordOfLine(FeeLogs& logs, std::string_view line, CallRecord& record,
                         uint16_t& badLineCount) {
  record.line = line;
  // Empty lines and comments are neither calls nor unreadable.
  if (line.empty() || line.front() == ';') {
    record.valid = false;
    return;
  }
  // The date is read straight into the record; for a line of no format it
  // means nothing.
  const uint8_t format = formatAndDateOf(line, record.date);
  logs.currentFormat = format;
  record.charge = 0;
  record.complete = false;
  record.valid = format != 0;
  if (format == 0) ++badLineCount;
}

// readNextRecord from the log fileIndex, out of turn: the turn is worked
// out again before the next read in it.
void readNextRecordFrom(FeeLogs& logs, CallRecord& record, uint16_t& badLineCount,
                        uint8_t fileIndex);

// The part of the reading in turn after a line that is empty or does not
// stand whole in its block: the next line that is not empty (empty when
// the log has none left), and the log's place in the turn after it.
std::string_view readRestOfTurn(FeeLogs& logs, TextFile& file);

// readNextRecord in turn once anyFeeFileHasLines has found a log with
// lines left.
inline void readInTurn(FeeLogs& logs, CallRecord& record, uint16_t& badLineCount) {
  const uint8_t place = logs.next;
  const uint8_t current = logs.turn[place];
  TextFile& file = logs.entries[current].file;
  std::string_view line;
  // A line of text that stands whole in its block leaves the log lines to
  // give: the next log's turn comes.
  if (readLineInBlock(file, line) && !line.empty()) {
    logs.next = place + 1 == logs.withLines ? 0 : place + 1;
  } else {
    line = readRestOfTurn(logs, file);
  }
  logs.currentFile = current;
  recordOfLine(logs, line, record, badLineCount);
}

// Reads the next line of the next log in turn (fileIndex 0), or of the log
// fileIndex, into `record`: the line, whether it is a call (valid), its
// format (logs.currentFormat) and its date; completeRecord gives the rest.
// Empty lines are skipped; a ";" line gives no record and is not counted;
// an unrecognised line is counted in `badLineCount`. Inline: reading in
// turn is the step of every count, once a line.
inline void readNextRecord(FeeLogs& logs, CallRecord& record, uint16_t& badLineCount,
                           uint8_t fileIndex = 0) {
  if (fileIndex != 0) {
    readNextRecordFrom(logs, record, badLineCount, fileIndex);
  } else if (anyFeeFileHasLines(logs)) {
    readInTurn(logs, record, badLineCount);
  } else {
    record.valid = false;
    record.line = {};
  }
}

// The next call of the logs in turn, its date read: false once every log
// is read to its end. The loop of every count over the logs.
inline bool nextCall(FeeLogs& logs, CallRecord& record, uint16_t& badLineCount) {
  while (anyFeeFileHasLines(logs)) {
    readInTurn(logs, record, badLineCount);
    if (record.valid) return true;
  }
  return false;
}

// Closes every active log.
void closeAllFeeFiles(FeeLogs& logs);
// Closes every active log and opens it again at its first line; the error of
// the first that no longer opens.
common::Status reopenAllFeeFiles(FeeLogs& logs);
// The first read error met in any log, else kOk.
common::Status feeLogsStatus(const FeeLogs& logs);

}  // namespace feelog
