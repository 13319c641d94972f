// Whole runs of the fee monitor's driver: progress texts, encodings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
    // "▼" is drawn one column wide: a blank keeps the line's columns.
    EXPECT_EQ(utf8.out, terminalUtf8(sjis.out)) << setting;
    EXPECT_NE(utf8.out.find("\xE2\x96\xBC  "), std::string::npos);
    EXPECT_EQ(utf8.err, "");
  }
  // A terminal set to draw such characters wide gets them bare.
  run.env["YRN_AMBIGUOUS_WIDE"] = "1";
  EXPECT_EQ(runProgram(run).out, crlf(readable(sjis.out)));
  run.env["YRN_ENCODING"] = "cp932";
  EXPECT_EQ(runProgram(run).out, sjis.out);
}

TEST(MonitorRun, AnEncodingOfNoNameIsIgnoredWithAHint) {
  for (const char* program : {"yrn", "sab_len"}) {
    ProgramRun run;
    run.program = program;
    // sab_len has no -C, and a letter of no option gets a hint of its own.
    if (run.program == "yrn") run.args = {"-C-"};
    const ProgramResult plain = runProgram(run);
    run.env["YRN_ENCODING"] = "latin1";
    const ProgramResult result = runProgram(run);
    EXPECT_EQ(result.out, plain.out) << program;
    EXPECT_EQ(result.err, std::string(program) +
                              ": YRN_ENCODING=latin1 names no encoding (sjis, "
                              "shift_jis, cp932, utf-8, utf8); it is ignored\n");
  }
}

// A log that cannot be read to its end leaves the month uncounted: the run
// ends with the report of the read error, or under --json with a document
// that says so, and the error number as exit code either way.
TEST(MonitorRun, AReadErrorEndsTheRunWithItsNumber) {
  ProgramRun run;
  run.args = {"-C-", "logs/"};
  ScratchDir work;
  work.write("logs/WTERM.TEL", crlf("1994/03/16  13:25:23  [00:42:33]    570円  0041-03-3505    TTNet\n"));
  run.workDir = work.dir;
  run.env["LD_PRELOAD"] = FAULT_SHIM_PATH;
  run.env["FAULT_FAIL"] = "read:1";
  const ProgramResult plain = runProgram(run);
  EXPECT_EQ(plain.exitCode, 100);
  EXPECT_TRUE(plain.out.ends_with(" please wait a moment...\r\nRuntime error 100\r\n"))
      << readable(plain.out);

  run.args.insert(run.args.begin(), "--json");
  const ProgramResult json = runProgram(run);
  EXPECT_EQ(json.exitCode, 100);
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["complete"], false);
  EXPECT_EQ(doc["runtime_error"], 100);
  EXPECT_EQ(doc["exit_code"], 100);
}
