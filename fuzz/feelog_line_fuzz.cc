// Fee-log lines: the recogniser and the parser over any bytes, every layout
// over every line, and the merged reader over the input as a log.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "feelog/fee_reader.h"
#include "feelog/line_parser.h"

using namespace common;
using namespace feelog;

namespace {

void parseAsEveryFormat(std::string_view line) {
  CallRecord record;
  const uint8_t format = detectFormat(line);
  if (format > kFormatCount) std::abort();
  parseFeeLine(line, format, record);
  // A layout must hold on lines that are not its own, too.
  for (uint8_t f = 0; f <= kFormatCount; ++f) {
    CallRecord other;
    parseFeeLine(line, f, other);
    durationFromTimes(other);
    startFromEnd(other);
  }
  skipToNonZeroDigit(line);
  std::string copy(line);
  blankBrokenDoubleByteEnds(copy);
}

void readAsLog(std::string_view bytes) {
  const std::string path = scratchDirectory() + "/FEE.LOG";
  writeWholeFile(path, bytes);
  FeeLogs logs;
  CallRecord record;
  uint16_t badLines = 0;
  FeeLog& log = logs.entries[1];
  log.path = path;
  log.active = openTextFile(log.file, path).ok();
  logs.count = 1;
  while (anyFeeFileHasLines(logs)) {
    readNextRecord(logs, record, badLines);
    const std::string_view line = record.line;
    if (line.size() > kMaxLineBytes ||
        line.find_first_of(std::string_view("\r\n\x1A", 3)) != std::string::npos) {
      std::abort();  // lines are cut at 255 and never hold their end
    }
  }
  closeAllFeeFiles(logs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = asText(data, size);
  parseAsEveryFormat(input.substr(0, kMaxLineBytes));
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = input.size();
    parseAsEveryFormat(input.substr(start, std::min(end - start, kMaxLineBytes)));
    start = end + 1;
  }
  readAsLog(input);
  checkNoOpenFilesLeft();
  return 0;
}
