// The sample fee logs of examples/: every call line is recognised as the
// format of its log, and the logs read together give every call.
#include <gtest/gtest.h>

#include <string>

#include "feelog/fee_reader.h"
#include "feelog/line_parser.h"

namespace feelog {
using namespace common;

namespace {

std::string samplePath(int format) {
  return std::string(YRN_SOURCE_DIR) + "/examples/" + KnownFeeLogNames[format];
}

// Lines of each sample that are deliberately unreadable: headers, a line
// cut short, modem noise, a record whose month name was lost.
constexpr int kUnreadableLines[kFormatCount + 1] = {0, 2, 1, 1, 1, 1, 1, 1, 1, 1};

// Accepts 20 to 28 February and 1 to 20 March 1994, both ends included; another month or year
// fails, so a date read from the wrong columns is likely to be caught.
bool isPlausibleDate(const CallRecord& r) {
  if (r.date.year != 1994) return false;
  if (r.date.month == 2) return r.date.day >= 20 && r.date.day <= 28;
  return r.date.month == 3 && r.date.day >= 1 && r.date.day <= 20;
}

TEST(SampleLogs, EveryCallLineIsOfItsOwnFormat) {
  for (uint8_t format = 1; format <= kFormatCount; ++format) {
    SCOPED_TRACE(KnownFeeLogNames[format]);
    TextFile file;
    ASSERT_TRUE(openTextFile(file, samplePath(format)));
    int calls = 0, unreadable = 0, today = 0, february = 0;
    std::string line;
    while (readTextLine(file, line)) {
      ASSERT_FALSE(line.empty());
      // Comment lines are skipped before detection, so they count neither as calls nor as
      // unreadable; front() relies on the check above that the line is not empty.
      if (line.front() == ';') continue;
      const uint8_t found = detectFormat(line);
      if (found == 0) {
        ++unreadable;
        continue;
      }
      EXPECT_EQ(found, format) << line;
      CallRecord r;
      r.line = line;
      r.date = feeLineDate(line, found);
      completeRecord(r, logFormat(found));
      EXPECT_TRUE(isPlausibleDate(r)) << line;
      EXPECT_LT(r.startHour, 24) << line;
      // The parts are summed in seconds because a short call has zero hours and perhaps zero
      // minutes: 0:03:10 gives 190.
      EXPECT_GT(r.durationHours * 3600 + r.durationMinutes * 60 +
                    r.durationSeconds, 0) << line;
      EXPECT_FALSE(r.serviceName.empty()) << line;
      ++calls;
      if (r.date.month == 2) ++february;
      if (r.date.month == 3 && r.date.day == 20) ++today;
    }
    closeTextFile(file);
    // An exact count fails both ways: when a call line stops being recognised and when a header
    // starts to pass as a call.
    EXPECT_EQ(unreadable, kUnreadableLines[format]);
    EXPECT_GE(calls, 10);
    EXPECT_GE(february, 1);
    EXPECT_GE(today, 1);
  }
}

TEST(SampleLogs, ReadTogetherGiveEveryCall) {
  FeeLogs files;
  CallRecord record;
  uint16_t badLines = 0;
  files.count = kFormatCount;
  for (uint8_t i = 1; i <= kFormatCount; ++i) {
    // Entries are filled from index 1, so an entry's index equals its format code; the comparison
    // of currentFormat with currentFile below rests on that.
    files.entries[i].path = samplePath(i);
    files.entries[i].active = openTextFile(files.entries[i].file, samplePath(i)).ok();
    ASSERT_TRUE(files.entries[i].active) << samplePath(i);
  }
  int calls = 0;
  while (nextCall(files, record, badLines)) {
    ++calls;
    EXPECT_EQ(files.currentFormat, files.currentFile) << record.line;
    EXPECT_TRUE(isPlausibleDate(record)) << record.line;
  }
  closeAllFeeFiles(files);
  int unreadable = 0;
  // Entry 0 stands for no format and adds 0, so the sum is 0 + 2 + 8 x 1 = 10.
  for (int n : kUnreadableLines) unreadable += n;
  EXPECT_EQ(badLines, unreadable);
  EXPECT_GT(calls, 100);
}

}  // namespace

}  // namespace feelog
