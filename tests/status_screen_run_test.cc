// Whole runs of yrn over realistic months, the screens compared byte for
// byte with fixtures written as UTF-8 (turned into Shift-JIS and CR LF).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_runner.h"

namespace {

void expectScreen(const ProgramResult& result, const std::string& fixture,
                  int exitCode) {
  EXPECT_EQ(result.exitCode, exitCode);
  const std::string want = screenBytes(sourceFile("tests/fixtures/" + fixture));
  EXPECT_EQ(result.out, want) << readable(result.out);
}

}  // namespace

// All nine sample logs with the sample YRN.CFG and its networks, on the
// evening of the last day of the logs: today's spending is over its limit.
TEST(StatusScreenRun, TheSampleMonthPlainAndInColour) {
  const std::string examples = std::string(YRN_SOURCE_DIR) + "/examples/";
  ProgramRun run;
  run.clock = "1994-03-20 21:00:00";
  run.args = {"-C" + examples, "-P-", examples};
  expectScreen(runProgram(run), "screen_samples_plain.txt", 1);
  run.args = {"-C" + examples, "-P", examples};
  expectScreen(runProgram(run), "screen_samples_colour.txt", 1);
}

// Three logs of different formats without networks, a period from the
// 21st, the last day of the period at 23:30: within today's limit.
TEST(StatusScreenRun, ThreeLogsWithoutNetworksOnTheLastDay) {
  ScratchDir dir;
  for (const char* name : {"WTERM.TEL", "KT.TEL", "MOBAR.TEL", "YRN.CFG"}) {
    dir.write(name, sourceFile(std::string("tests/fixtures/three_logs/") + name));
  }
  ProgramRun run;
  run.clock = "1994-03-20 23:30:00";
  run.workDir = dir.dir;
  run.args = {"-C./", "-P-", "./"};
  expectScreen(runProgram(run), "screen_three_logs_plain.txt", 0);
}
