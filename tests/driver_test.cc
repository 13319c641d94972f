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
  ScratchDir work;
  ProgramRun run;
  run.workDir = work.dir;
  run.args = {"-C-"};
  ProgramResult sjis = runProgram(run);
  for (const char* setting : {"utf-8", "UTF8"}) {
    run.env["YRN_ENCODING"] = setting;
    ProgramResult utf8 = runProgram(run);
    EXPECT_EQ(utf8.exitCode, sjis.exitCode);
    // "▼" is drawn one column wide: a blank keeps the line's columns.
    EXPECT_EQ(utf8.out, utf8Output(sjis.out)) << setting;
    EXPECT_NE(utf8.out.find("\xE2\x96\xBC  "), std::string::npos);
    EXPECT_EQ(utf8.err, sjis.err);
  }
  // A terminal set to draw such characters wide gets them bare.
  run.env["YRN_AMBIGUOUS_WIDE"] = "1";
  EXPECT_EQ(runProgram(run).out, readable(sjis.out));
  run.env["YRN_ENCODING"] = "cp932";
  EXPECT_EQ(runProgram(run).out, sjis.out);
}

TEST(MonitorRun, AnEncodingOfNoNameIsIgnoredWithAHint) {
  for (const char* program : {"yrn", "sab_len"}) {
    ProgramRun run;
    run.program = program;
    // sab_len has no -C, and a letter of no option gets a hint of its own;
    // the version screen reads no log, whose lack would have hints too.
    run.args = {"-!"};
    if (run.program == "yrn") run.args.insert(run.args.begin(), "-C-");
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

// Into a pipe or a file the output is Shift-JIS with CR LF whatever the
// locale, the footer's bell (BEL) with it; only YRN_ENCODING=utf-8 asks for
// UTF-8 there, with LF line ends and no bell. YRN_ENCODING=sjis keeps
// Shift-JIS. (On a terminal the locale chooses: tests/terminal_test.cc.)
TEST(MonitorRun, APipeOrAFileGetsShiftJisInAnyLocale) {
  const std::string examples = std::string(YRN_SOURCE_DIR) + "/examples/";
  using Env = std::map<std::string, std::string>;
  struct Case { Env env; bool utf8; };
  for (const char* program : {"yrn", "sab_len"}) {
    ProgramRun run;
    run.program = program;
    if (run.program == "yrn") {
      run.args = {"--date", "1994-03-20T21:00", "-C" + examples, "-3", examples};
    }
    const ProgramResult sjis = runProgram(run);
    ASSERT_NE(sjis.out.find("\r\n"), std::string::npos);
    if (run.program == "yrn") {
      ASSERT_NE(sjis.out.find('\a'), std::string::npos);
    }
    for (const Case& c : std::initializer_list<Case>{
             {{{"LANG", "ja_JP.UTF-8"}}, false},
             {{{"LANG", "en_US.utf8"}}, false},
             {{{"LANG", "C"}, {"LC_CTYPE", "C.UTF-8"}}, false},
             {{{"LC_ALL", "C.UTF-8"}}, false},
             {{{"LANG", "ja_JP.SJIS"}}, false},
             {{{"LANG", "ja_JP.UTF-8"}, {"YRN_ENCODING", "sjis"}}, false},
             {{{"YRN_ENCODING", "utf-8"}}, true},
             {{{"LANG", "C"}, {"YRN_ENCODING", "utf-8"}}, true},
             {{{"LANG", "ja_JP.UTF-8"}, {"YRN_ENCODING", "UTF8"}}, true}}) {
      for (bool pipe : {false, true}) {
        std::string shown = program;
        for (const auto& [name, value] : c.env) shown += " " + name + "=" + value;
        SCOPED_TRACE(shown + (pipe ? " into a pipe" : " into a file"));
        run.env = c.env;
        run.throughPipe = pipe;
        const ProgramResult got = runProgram(run);
        EXPECT_EQ(got.exitCode, sjis.exitCode);
        EXPECT_EQ(got.out, c.utf8 ? utf8Output(sjis.out) : sjis.out) << readable(got.out);
        EXPECT_EQ(got.err, "");
      }
    }
  }
}

// UTF-8 output (YRN_ENCODING=utf-8) leaves the files written the same
// bytes as without it: the report, the split files, the logs.
TEST(MonitorRun, Utf8OutputLeavesTheFilesWrittenAsTheyWere) {
  struct Split {
    ScratchDir work;
    ProgramResult result;
    explicit Split(const std::map<std::string, std::string>& env) {
      for (const char* name : {"WTERM.TEL", "KT.TEL", "YRN.CFG"}) {
        work.write(name, sourceFile(std::string("examples/") + name));
      }
      work.write("YRN.CFG", work.read("YRN.CFG") +
                                "*Parvox = sab_len\r\n*分割FILE = old/\r\n*集計結果 = rep/\r\n");
      work.write("old/.keep", "");
      work.write("rep/.keep", "");
      ProgramRun run;
      run.workDir = work.dir;
      run.clock = "1994-03-20 21:00:00";
      run.args = {"-C./", "--split=yes", "./"};
      run.env = env;
      result = runProgram(run);
    }
  };
  using Env = std::map<std::string, std::string>;
  const Split plain(Env{});
  const Split utf8(Env{{"LANG", "ja_JP.UTF-8"}, {"YRN_ENCODING", "utf-8"}});
  EXPECT_EQ(plain.result.exitCode, 1) << readable(plain.result.out) << plain.result.err;
  EXPECT_EQ(utf8.result.exitCode, plain.result.exitCode);
  EXPECT_EQ(utf8.result.out, utf8Output(plain.result.out));
  for (const char* name : {"rep/YRN_1994.LOG", "old/WTERM.002", "old/KT.002", "WTERM.TEL",
                           "KT.TEL"}) {
    EXPECT_FALSE(plain.work.read(name).empty()) << name;
    EXPECT_EQ(utf8.work.read(name), plain.work.read(name)) << name;
  }
}

// With the key wait on, q at the first [more] ends the paging: the rest of
// the screen follows without a prompt, and no last one comes. Another key
// turns the page.
TEST(MonitorRun, QAtMoreEndsThePaging) {
  const std::string examples = std::string(YRN_SOURCE_DIR) + "/examples/";
  const std::string prompt = "[more]\b \b\b \b\b \b\b \b\b \b\b \b";
  ProgramRun run;
  run.clock = "1994-03-20 21:00:00";
  run.args = {"-C" + examples, "-2", "-3", examples};
  const ProgramResult plain = runProgram(run);
  run.args.push_back("-K");
  struct Case { std::string keys; size_t prompts; };
  for (const Case& c : std::initializer_list<Case>{{"q", 1}, {"Q", 1}, {" q", 2}, {"", 5}}) {
    run.keys = c.keys;
    const ProgramResult paged = runProgram(run);
    EXPECT_EQ(paged.exitCode, plain.exitCode);
    std::string unpaged = paged.out;
    size_t prompts = 0;
    for (size_t at; (at = unpaged.find(prompt)) != std::string::npos; ++prompts) {
      unpaged.erase(at, prompt.size());
    }
    EXPECT_EQ(prompts, c.prompts) << '"' << c.keys << '"';
    EXPECT_EQ(unpaged, plain.out) << '"' << c.keys << '"';
  }
}
