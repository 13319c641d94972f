/*
 * Checks the merged reader against real files: the fixture writes texts to the scratch directory,
 * opens them as a list of logs, and reads them back through readNextRecord until feeFilesState
 * reports nothing left. The tests give the calls different days of one month, so a list of day
 * numbers shows both the order of reading and the lines that gave no call. The logs, the record
 * and the bad line count live in the fixture and carry over from read to read within a test, so an
 * expected value can depend on the reads before it.
 */
#include "feelog/fee_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feelog/test_lines.h"
#include "platform/files.h"

namespace feelog {

using namespace common;

namespace {

// Day and charge vary and the rest is fixed. With 円 as three bytes the text takes 71 of the 80
// bytes, as long as the charge fits its six columns.
std::string wtermLine(int day, int charge) {
  char line[80];
  std::snprintf(line, sizeof line,
                "1994/03/%02d  21:13:45  [00:12:34] %6d円  03-5471-5806"
                "    NIFTY-Serve",
                day, charge);
  return line;
}

// Writes each text as a log of the scratch directory and opens the logs
// as discovery leaves them: entries 1 to count, open and active.
class FeeReaderTest : public testing::Test {
 protected:
  // A failed ASSERT returns from this helper alone, and the test that called it runs on. The
  // test's name is part of the path, so tests do not share files.
  void openLogs(const std::vector<std::string>& contents) {
    const std::string base =
        testing::TempDir() + "fee_reader_" +
        testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
    FeeLogs& files = logs;
    files.count = static_cast<uint8_t>(contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
      FeeLog& entry = files.entries[i + 1];
      // The name ends in .TEL whatever the lines hold, as the format is found from the line alone.
      entry.path = base + std::to_string(i + 1) + ".TEL";
      TextWriter out;
      ASSERT_TRUE(createTextFile(out, entry.path));
      (void)writeText(out, contents[i]);
      // Closed before it is opened for reading, so that the reader finds the whole text.
      ASSERT_TRUE(closeTextFile(out));
      entry.active = openTextFile(entry.file, entry.path).ok();
      ASSERT_TRUE(entry.active);
    }
  }

  void TearDown() override { closeAllFeeFiles(logs); }

  // The days of the calls read until no log has a line left; 0 stands for
  // a line that gave no call.
  std::vector<int> readAll() {
    std::vector<int> days;
    // The state is asked before a read, so a log with only empty lines left still counts as having
    // lines and adds a 0.
    while (feeFilesState(logs) != FeeFilesState::NoneHasLines) {
      readNextRecord(logs, record, badLines);
      days.push_back(record.valid ? record.date.day : 0);
    }
    return days;
  }

  FeeLogs logs;
  CallRecord record;
  uint16_t badLines = 0;
};

TEST_F(FeeReaderTest, TakesOneLineFromEachLogInTurn) {
  openLogs({wtermLine(1, 10) + "\r\n" + wtermLine(3, 10) + "\r\n" +
                wtermLine(5, 10) + "\r\n",
            wtermLine(2, 10) + "\r\n" + wtermLine(4, 10) + "\r\n"});
  // Log 2 is used up after day 4 and leaves the turn, so day 5 follows from log 1 alone.
  EXPECT_EQ(readAll(), (std::vector<int>{1, 2, 3, 4, 5}));
  readNextRecord(logs, record, badLines);
  EXPECT_FALSE(record.valid);
  EXPECT_EQ(badLines, 0);
}

TEST_F(FeeReaderTest, RemembersWhichLogAndFormatTheLineCameFrom) {
  openLogs({wtermLine(1, 10) + "\r\n",
            "1994/03/05 21:25:48 00:12:34   120  : PC-VAN\r\n"});
  readNextRecord(logs, record, badLines);
  EXPECT_EQ(logs.currentFile, 1);
  EXPECT_EQ(logs.currentFormat, kWtermTel);
  readNextRecord(logs, record, badLines);
  EXPECT_EQ(logs.currentFile, 2);
  EXPECT_EQ(logs.currentFormat, kParvoxTel);
  completeRecord(record, logFormat(logs.currentFormat));
  EXPECT_EQ(record.serviceName, "PC-VAN");
  EXPECT_EQ(record.charge, 120);
  // PARVOX.TEL logs the end of the call: the record has its start.
  EXPECT_EQ(record.startHour, 21);
  // 21:25:48 less the duration 00:12:34 is 21:13:14.
  EXPECT_EQ(record.startMinute, 13);
  EXPECT_EQ(record.startSecond, 14);
  // The record is marked complete by now, so this call returns before it parses the line again.
  completeRecord(record, logFormat(logs.currentFormat));
  EXPECT_EQ(record.startMinute, 13);  // once
}

TEST_F(FeeReaderTest, SkipsEmptyLinesAndCountsNothingForThem) {
  openLogs({"\r\n\r\n\n\r\n", "\r\n" + wtermLine(7, 10) + "\r\n\r\n\r\n"});
  // One read passes all the empty lines of a log before its next line or
  // its end; the trailing ones take a read of their own that gives no call.
  EXPECT_EQ(readAll(), (std::vector<int>{0, 7, 0}));
  EXPECT_EQ(badLines, 0);
}

TEST_F(FeeReaderTest, LogOfEmptyLinesGivesNothing) {
  openLogs({"\r\n\r\n\r\n"});
  readNextRecord(logs, record, badLines);
  EXPECT_FALSE(record.valid);
  EXPECT_EQ(badLines, 0);
  EXPECT_EQ(feeFilesState(logs), FeeFilesState::NoneHasLines);
}

TEST_F(FeeReaderTest, CommentLinesAreNotCountedAndOtherLinesAre) {
  openLogs({"; WTERM fee log\r\nWTERM 通信料金記録\r\n" + wtermLine(9, 10) +
            "\r\n1994/03/12  23:4\r\n"});
  EXPECT_EQ(readAll(), (std::vector<int>{0, 0, 9, 0}));
  // The heading and the line cut off in its time match no format; the ";" line returns before the
  // count.
  EXPECT_EQ(badLines, 2);
  EXPECT_EQ(logs.currentFormat, kUnknownFormat);
}

TEST_F(FeeReaderTest, StartsEachLineWithNoCharge) {
  openLogs({wtermLine(1, 570) + "\r\n" +
            "PC-VAN  03-3452-8800          1994/03/06(日) 23:56:05～00:07:03\r\n" +
            "NO CARRIER\r\n"});
  readNextRecord(logs, record, badLines);
  completeRecord(record, logFormat(logs.currentFormat));
  EXPECT_EQ(record.charge, 570);
  // PHONE.TXT carries no charge; its duration comes from the two times.
  readNextRecord(logs, record, badLines);
  EXPECT_TRUE(record.valid);
  EXPECT_EQ(logs.currentFormat, kPhoneTxt);
  completeRecord(record, logFormat(logs.currentFormat));
  EXPECT_EQ(record.charge, 0);
  EXPECT_EQ(record.durationHours, 0);
  EXPECT_EQ(record.durationMinutes, 10);
  // The call passes midnight: 3:55 up to 24:00 and 7:03 after it make 10:58.
  EXPECT_EQ(record.durationSeconds, 58);
  // A charge left in the record shows that the next read clears it, even for a line that is no
  // call.
  record.charge = 99;
  readNextRecord(logs, record, badLines);
  EXPECT_FALSE(record.valid);
  EXPECT_EQ(record.charge, 0);
}

TEST_F(FeeReaderTest, CutsLongLinesAt255Bytes) {
  const std::string longLine = wtermLine(11, 30) + std::string(300, 'x');
  openLogs({longLine + "\r\n" + wtermLine(12, 40) + "\r\n"});
  readNextRecord(logs, record, badLines);
  EXPECT_TRUE(record.valid);
  // The line has 371 bytes; those past 255 are dropped, and the next read begins at the following
  // line, not in the remainder.
  EXPECT_EQ(record.line, longLine.substr(0, 255));
  readNextRecord(logs, record, badLines);
  EXPECT_TRUE(record.valid);
  EXPECT_EQ(record.date.day, 12);
  EXPECT_EQ(feeFilesState(logs), FeeFilesState::NoneHasLines);
}

TEST_F(FeeReaderTest, EndOfFileMarkEndsTheLog) {
  openLogs({wtermLine(1, 10) + "\r\n" + wtermLine(2, 10) + "\r\n\x1A" +
                wtermLine(3, 10) + "\r\n",
            wtermLine(4, 10) + "\x1A\r\n" + wtermLine(5, 10) + "\r\n"});
  // In log 1 the mark hides day 3. In log 2 it stands right after day 4, which still counts as a
  // line, and hides day 5.
  EXPECT_EQ(readAll(), (std::vector<int>{1, 4, 2}));
  EXPECT_EQ(badLines, 0);
}

TEST_F(FeeReaderTest, SkipsInactiveLogs) {
  openLogs({wtermLine(1, 10) + "\r\n" + wtermLine(3, 10) + "\r\n",
            wtermLine(20, 10) + "\r\n",
            wtermLine(2, 10) + "\r\n" + wtermLine(4, 10) + "\r\n"});
  FeeLog& second = logs.entries[2];
  closeTextFile(second.file);
  // Set before the first read, while the turn is still empty, so the turn is worked out without
  // log 2.
  second.active = false;
  EXPECT_EQ(feeFilesState(logs), FeeFilesState::SomeHaveLines);
  EXPECT_EQ(readAll(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FeeReaderTest, WithEveryLogInactiveThereIsNothingToRead) {
  FeeLogs& files = logs;
  files.count = 3;
  EXPECT_EQ(feeFilesState(files), FeeFilesState::NoneHasLines);
  // Set to true so that the false below can only come from the read.
  record.valid = true;
  readNextRecord(logs, record, badLines);
  EXPECT_FALSE(record.valid);
  files.count = 0;
  record.valid = true;
  readNextRecord(logs, record, badLines);
  EXPECT_FALSE(record.valid);
  EXPECT_EQ(badLines, 0);
}

TEST_F(FeeReaderTest, StateTellsWhichLogsHaveLinesLeft) {
  openLogs({wtermLine(1, 10) + "\r\n", wtermLine(2, 10) + "\r\n" +
                                           wtermLine(4, 10) + "\r\n"});
  FeeLogs& files = logs;
  EXPECT_EQ(feeFilesState(files), FeeFilesState::AllHaveLines);
  readNextRecord(logs, record, badLines);
  EXPECT_EQ(feeFilesState(files), FeeFilesState::SomeHaveLines);
  readNextRecord(logs, record, badLines);
  readNextRecord(logs, record, badLines);
  EXPECT_EQ(feeFilesState(files), FeeFilesState::NoneHasLines);
}

TEST_F(FeeReaderTest, ReadsFromTheLogItIsGiven) {
  openLogs({wtermLine(1, 10) + "\r\n" + wtermLine(3, 10) + "\r\n",
            wtermLine(2, 10) + "\r\n"});
  readNextRecord(logs, record, badLines, 2);
  EXPECT_EQ(record.date.day, 2);
  readNextRecord(logs, record, badLines, 2);
  EXPECT_FALSE(record.valid);
  readNextRecord(logs, record, badLines, 1);
  EXPECT_EQ(record.date.day, 1);
  // The turn goes on after the log last read.
  readNextRecord(logs, record, badLines);
  EXPECT_EQ(record.date.day, 3);
}

TEST_F(FeeReaderTest, ReopenedLogsStartAgainFromTheirFirstLine) {
  openLogs({wtermLine(1, 10) + "\r\nNO CARRIER\r\n",
            wtermLine(2, 10) + "\r\n"});
  EXPECT_EQ(readAll(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(badLines, 1);

  ASSERT_TRUE(reopenAllFeeFiles(logs));
  // The last read was from log 1; with no log as the last one read, the order begins at log 1
  // again.
  logs.currentFile = 0;
  EXPECT_EQ(feeFilesState(logs), FeeFilesState::AllHaveLines);
  EXPECT_EQ(readAll(), (std::vector<int>{1, 2, 0}));
  // Lines read again are counted again.
  EXPECT_EQ(badLines, 2);
}

TEST_F(FeeReaderTest, ALogThatCannotBeReadOpensNoMore) {
  openLogs({wtermLine(1, 10) + "\r\n"});
  // Only the stored path changes and the file stays on disk, so the error shows that reopening
  // goes by the path.
  logs.entries[1].path += ".gone";
  EXPECT_EQ(reopenAllFeeFiles(logs).error, 2);
}

}  // namespace

}  // namespace feelog
