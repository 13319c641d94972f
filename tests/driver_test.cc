// Whole runs of the fee monitor's driver: progress texts, encodings.
#include <gtest/gtest.h>

#include "tests/support/program_runner.h"

TEST(MonitorRun, StartsWithTheProgressLine) {
  ProgramRun run;
  run.args = {"-C-"};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(result.out.rfind("\r\nNow counting...", 0), 0u) << readable(result.out);
  EXPECT_NE(result.out.find(" please wait a moment...\r\n"), std::string::npos);
}

TEST(MonitorRun, WritesShiftJisToAFileAndUtf8WhenAsked) {
  ProgramRun run;
  run.args = {"-C-"};
  ProgramResult sjis = runProgram(run);
  for (const char* setting : {"utf-8", "UTF8"}) {
    run.env["YRN_ENCODING"] = setting;
    ProgramResult utf8 = runProgram(run);
    EXPECT_EQ(utf8.exitCode, sjis.exitCode);
    EXPECT_EQ(utf8.out, crlf(readable(sjis.out))) << setting;
  }
  run.env["YRN_ENCODING"] = "cp932";
  EXPECT_EQ(runProgram(run).out, sjis.out);
}
