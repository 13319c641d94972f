#include "monitor/feelog/fee_reader.h"

#include "monitor/feelog/line_parser.h"
#include "platform/files.h"

namespace yrn {
using namespace common;

namespace {

bool hasLines(FeeFile& entry) {
  return entry.active && !textAtEnd(entry.file);
}

// The next log in turn that still has a line, or 0 when none has. One turn
// round the list without a line is the same as feeFilesState giving 0, and
// costs one look at each log instead of a full count after each finished one.
uint8_t nextLogWithLines(FeeFileList& files, uint8_t current) {
  for (int tried = 0; tried < files.count; ++tried) {
    if (++current > files.count) current = 1;
    if (hasLines(files.entries[current])) return current;
  }
  return 0;
}

Status reopen(FeeFile& entry) {
  closeTextFile(entry.file);
  return openTextFile(entry.file, entry.path);
}

}  // namespace

void readNextRecord(Monitor& m, uint8_t fileIndex) {
  FeeFileList& files = m.settings.feeFiles;
  CallRecord& record = m.record;
  record.valid = false;

  if (fileIndex == 0) {
    const uint8_t next = nextLogWithLines(files, m.reader.currentFile);
    if (next == 0) return;
    m.reader.currentFile = next;
  } else {
    m.reader.currentFile = fileIndex;
    if (fileIndex > files.count || !hasLines(files.entries[fileIndex])) return;
  }

  TextReader& file = files.entries[m.reader.currentFile].file;
  // The record's line keeps its storage from call to call.
  while (readTextLine(file, record.line) && record.line.empty()) {
  }
  // Empty lines and comments are neither calls nor unreadable.
  if (record.line.empty() || record.line.front() == ';') return;

  record.charge = 0;
  m.reader.currentFormat = detectFormat(record.line);
  if (m.reader.currentFormat == kUnknownFormat) {
    ++m.totals.badLineCount;
  } else {
    record.valid = true;
  }
  parseFeeLine(record.line, m.reader.currentFormat, record);
  if (m.reader.currentFormat == kPhoneTxt) durationFromTimes(record);
}

int feeFilesState(FeeFileList& files) {
  int withLines = 0;
  for (int i = 1; i <= files.count; ++i) {
    if (hasLines(files.entries[i])) {
      ++withLines;
    } else if (withLines > 0) {
      return 1;  // some have lines, some not
    }
  }
  if (withLines == 0) return 0;
  return withLines == files.count ? 2 : 1;
}

bool anyFeeFileHasLines(FeeFileList& files, uint8_t from) {
  uint8_t index = from >= 1 && from <= files.count ? from : 1;
  for (int tried = 0; tried < files.count; ++tried) {
    if (hasLines(files.entries[index])) return true;
    if (++index > files.count) index = 1;
  }
  return false;
}

void closeAllFeeFiles(FeeFileList& files) {
  for (int i = 1; i <= files.count; ++i) {
    if (files.entries[i].active) closeTextFile(files.entries[i].file);
  }
}

Status reopenAllFeeFiles(FeeFileList& files) {
  for (int i = 1; i <= files.count; ++i) {
    if (!files.entries[i].active) continue;
    if (Status opened = reopen(files.entries[i]); !opened) return opened;
  }
  return kOk;
}

Status reopenFeeFile(FeeFileList& files, int index) {
  if (index < 1 || index > files.count) return kOk;
  if (files.entries[index].active) return reopen(files.entries[index]);
  return kOk;
}

}  // namespace yrn
