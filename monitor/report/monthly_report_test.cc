/*
 * Runs the report file functions against real files in a scratch directory. The tests open each
 * file through openReportFile and then check the counted 0x1A padding, the bytes left after an
 * append, the search for a period's line or the removal on close; names that must be refused are
 * tried as well. One ReportFile may serve several openings in a row, so closing has to leave it
 * fit for the next.
 */
#include "monitor/report/monthly_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace yrn {

TEST(TrailingEndMarks, CountsOnlyTheMarksThatEndTheFile) {
  const std::string page(200, 'x');
  struct Case { std::string bytes; int64_t marks; };
  // The literal is split after \x1A because c and d are hex digits and would otherwise be read as
  // part of the escape.
  for (const Case& c : std::initializer_list<Case>{
           {"report\r\n\x1A", 1},
           {"report\r\n\x1A\x1A\x1A", 3},
           // A mark inside the text is text.
           {"ab\x1A" "cd\x1A", 1},
           {"ab\x1A" "cd", 0},
           {"report\r\n", 0},
           {"", 0},
           {page + std::string(127, '\x1A'), 127},
           {std::string(5, '\x1A'), 5},
       }) {
    ScratchDir scratch;
    ReportFile report;
    ASSERT_TRUE(openReportFile(report, scratch.write("YRN_1993.LOG", c.bytes)));
    EXPECT_EQ(trailingEndMarks(report.file), c.marks);
    closeReportFile(report);
  }
}

TEST(AppendReport, TheReportStandsBeforeThePaddingItReplaces) {
  ScratchDir scratch;
  ReportFile report;
  ASSERT_TRUE(openReportFile(report, scratch.write("YRN_1993.LOG", "old\r\n\x1A\x1A")));
  // The empty string becomes a bare CR LF, and both old marks are gone from the bytes read back.
  ASSERT_TRUE(appendReport(report, {"a", "", "b"}));
  closeReportFile(report);
  EXPECT_EQ(scratch.read("YRN_1993.LOG"), "old\r\na\r\n\r\nb\r\n");
  // A file of a new year is created.
  ASSERT_TRUE(openReportFile(report, scratch.path("YRN_1994.LOG")));
  // With a report in it, the newly made file outlives the close.
  ASSERT_TRUE(appendReport(report, {"c"}));
  closeReportFile(report);
  EXPECT_EQ(scratch.read("YRN_1994.LOG"), "c\r\n");
}

TEST(OpenReportFile, NothingIsWrittenThroughAFileThatIsNoFile) {
  ScratchDir scratch;
  const std::string fifo = scratch.path("YRN_1993.LOG");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ReportFile report;
  EXPECT_EQ(openReportFile(report, fifo).error, common::kNotRegularFile);
  // Error 2 is the system's "no such file or directory": a missing directory is not created.
  EXPECT_EQ(openReportFile(report, scratch.path("nowhere/YRN_1993.LOG")).error, 2);
  EXPECT_FALSE(scratch.exists("nowhere"));
}

TEST(CloseReportFile, AFileMadeForAReportThatWasNotWrittenGoes) {
  ScratchDir scratch;
  ReportFile report;
  ASSERT_TRUE(openReportFile(report, scratch.path("YRN_1993.LOG")));
  EXPECT_TRUE(scratch.exists("YRN_1993.LOG"));
  EXPECT_FALSE(reportFileHolds(report, {{1993, 2, 1}, {1993, 2, 28}}));
  closeReportFile(report);
  EXPECT_FALSE(scratch.exists("YRN_1993.LOG"));
}

TEST(ReportFileHolds, LooksForTheLineThatNamesThePeriod) {
  ScratchDir scratch;
  ReportFile report;
  ASSERT_TRUE(openReportFile(
      report, scratch.write("YRN_1993.LOG",
                            "   Presented by VELKORAN  [1993年 3月 5日]  1993年 2月 1日～1993年 "
                            "2月28日\r\n")));
  EXPECT_TRUE(reportFileHolds(report, {{1993, 2, 1}, {1993, 2, 28}}));
  EXPECT_FALSE(reportFileHolds(report, {{1993, 1, 1}, {1993, 1, 31}}));
  // Only the last day differs here, so matching the start date is not enough.
  EXPECT_FALSE(reportFileHolds(report, {{1993, 2, 1}, {1993, 2, 27}}));
  closeReportFile(report);
}

}  // namespace yrn
