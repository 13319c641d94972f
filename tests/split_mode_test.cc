// Whole runs of --split: yes splits every old month without a key, as a
// job run by cron needs; no never offers; and under --json the document
// stays the whole of standard output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"
#include "tests/support/screen_text.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const std::string kQuestion = "料金FILEを分割しますか？([Y]es/[N]o/[Q]uit) : ";

std::string record(int y, int mo, int d, int hour, int charge) {
  return wtermLine(y, mo, d, hour, charge) + "\r\n";
}

// February and March of 1994 and two calls of April, seen on 2 April.
const std::string kFebruary = record(1994, 2, 10, 10, 20) + record(1994, 2, 20, 23, 40);
const std::string kMarch = record(1994, 3, 1, 10, 30) + record(1994, 3, 5, 22, 50);
const std::string kApril = record(1994, 4, 1, 10, 10) + record(1994, 4, 2, 9, 20);

ProgramResult runIn(const ScratchDir& dir, const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env = {}) {
  ProgramRun run;
  run.workDir = dir.path();
  run.env = env;
  run.args = {"-CYRN.CFG", "--date", "1994-04-02T12:00"};
  run.args.insert(run.args.end(), args.begin(), args.end());
  return runProgram(run);  // nothing on standard input
}

}  // namespace

TEST(SplitModeRun, YesSplitsEveryOldMonthWithoutAKey) {
  ScratchDir dir;
  dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*分割FILE = old/\n*集計結果 = rep\n"));
  dir.write("old/.keep", "");
  dir.write("rep/.keep", "");
  dir.write("WTERM.TEL", kFebruary + kMarch + kApril);
  const ProgramResult r = runIn(dir, {"--split=yes", "WTERM.TEL"});
  ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
  EXPECT_EQ(count(r.out, kQuestion + "Yes!\r\n"), 2u) << readable(r.out);
  EXPECT_NE(r.out.find(" exec : sab_len -P940301 WTERM.TEL old/\r\n"), std::string::npos);
  EXPECT_NE(r.out.find(" exec : sab_len -P940401 WTERM.TEL old/\r\n"), std::string::npos);
  EXPECT_EQ(dir.read("old/WTERM.002"), kFebruary);
  EXPECT_EQ(dir.read("old/WTERM.003"), kMarch);
  EXPECT_EQ(dir.read("WTERM.TEL"), kApril);
  EXPECT_EQ(r.err, "");
  // Each month's report, written on the day of --date.
  const std::string reports = dir.read("rep/YRN_1994.LOG");
  EXPECT_EQ(count(reports, "\r\n"), 60u);
  EXPECT_NE(reports.find("[1994年 4月 2日]  1994年 2月 1日～1994年 2月28日\r\n"), std::string::npos)
      << readable(reports);
  EXPECT_NE(reports.find("[1994年 4月 2日]  1994年 3月 1日～1994年 3月31日\r\n"), std::string::npos);

  // The screen is that of April alone.
  ScratchDir plain;
  plain.write("YRN.CFG", crlf("*分割FILE = old/\n"));
  plain.write("WTERM.TEL", kApril);
  const ProgramResult p = runIn(plain, {"WTERM.TEL"});
  ASSERT_FALSE(screenOf(p.out).empty());
  EXPECT_EQ(screenOf(r.out), screenOf(p.out)) << readable(r.out);
}

TEST(SplitModeRun, NoNeverOffersAndAskIsTheQuestion) {
  ScratchDir dir;
  dir.write("YRN.CFG", crlf("*Parvox = sab_len\n"));
  const std::string log = kFebruary + kMarch + kApril;
  dir.write("WTERM.TEL", log);
  const ProgramResult no = runIn(dir, {"--split=no", "WTERM.TEL"});
  EXPECT_EQ(no.exitCode, 0);
  EXPECT_EQ(dir.read("WTERM.TEL"), log);
  // The same bytes as a run with no divider configured.
  ScratchDir plain;
  plain.write("YRN.CFG", crlf("*目標額 = 5000\n"));
  plain.write("WTERM.TEL", log);
  EXPECT_EQ(no.out, runIn(plain, {"WTERM.TEL"}).out) << readable(no.out);

  // ask, as without --split: the end of input answers No, once.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--split=ask", "WTERM.TEL"}, {"WTERM.TEL"}}) {
    const ProgramResult asked = runIn(dir, args);
    EXPECT_EQ(count(asked.out, kQuestion + "No!\r\n"), 1u) << readable(asked.out);
    EXPECT_EQ(dir.read("WTERM.TEL"), log);
  }
}

TEST(SplitModeRun, YesUnderJsonKeepsTheDocumentTheWholeOutput) {
  ScratchDir dir;
  dir.write("YRN.CFG", crlf("*Parvox = sab_len\n"));
  dir.write("WTERM.TEL", kFebruary + kMarch + kApril);
  const ProgramResult r = runIn(dir, {"--json", "--split=yes", "WTERM.TEL"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const Json doc = Json::parse(r.out);  // throws, and fails, on anything else
  EXPECT_EQ(doc["access_count"], 2);
  const std::string messages = doc["messages"].dump();
  EXPECT_EQ(count(messages, "Yes!"), 2u) << messages;
  EXPECT_NE(messages.find("exec : sab_len -P940401 WTERM.TEL "), std::string::npos) << messages;
  EXPECT_EQ(dir.read("WTERM.002"), kFebruary);
  EXPECT_EQ(dir.read("WTERM.003"), kMarch);

  // Without --split, --json still answers No.
  dir.write("WTERM.TEL", kFebruary + kApril);
  const Json kept = Json::parse(runIn(dir, {"--json", "WTERM.TEL"}).out);
  EXPECT_EQ(dir.read("WTERM.TEL"), kFebruary + kApril);
  EXPECT_NE(kept["messages"].dump().find("No!"), std::string::npos);
}

// Under --oneline the line is the whole of standard output, the divider's
// own lines too being held off it.
TEST(SplitModeRun, YesUnderOnelineKeepsTheLineTheWholeOutput) {
  ScratchDir dir;
  dir.write("YRN.CFG", crlf("*Parvox = sab_len\n"));
  dir.write("WTERM.TEL", kFebruary + kMarch + kApril);
  const ProgramResult r = runIn(dir, {"--oneline", "--split=yes", "WTERM.TEL"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(count(r.out, "\n"), 1u) << readable(r.out);
  EXPECT_TRUE(r.out.starts_with("1994-04-01;1994-04-30;1994-04-02;")) << readable(r.out);
  EXPECT_EQ(dir.read("WTERM.002"), kFebruary);
  EXPECT_EQ(dir.read("WTERM.TEL"), kApril);
}

// Under --json the divider's lines join the messages as the Shift-JIS they
// are by default, whatever YRN_ENCODING or the locale would have the
// divider write.
TEST(SplitModeRun, TheDividersLinesUnderJsonAreTheSameInAnyEncoding) {
  std::string first;
  for (const std::map<std::string, std::string>& env :
       {std::map<std::string, std::string>{}, {{"LANG", "ja_JP.UTF-8"}},
        {{"YRN_ENCODING", "utf-8"}}}) {
    ScratchDir dir;
    // A split directory that is not there: the divider says so.
    dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*分割FILE = none/\n"));
    dir.write("WTERM.TEL", kFebruary + kApril);
    const ProgramResult r = runIn(dir, {"--json", "--split=yes", "WTERM.TEL"}, env);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const Json doc = Json::parse(r.out);
    const std::string messages = doc["messages"].dump();
    EXPECT_NE(messages.find(reinterpret_cast<const char*>(u8"指定された出力先が存在しません")),
              std::string::npos)
        << messages;
    if (first.empty()) first = messages;
    EXPECT_EQ(messages, first);
  }
}

TEST(SplitModeRun, ADividerThatLeavesTheCallIsNotStartedAgainAndAgain) {
  // "true" ends well and splits nothing: the old call is met again after
  // the count starts over.
  ScratchDir dir;
  dir.write("YRN.CFG", crlf("*Parvox = true\n"));
  const std::string log = kFebruary + kApril;
  dir.write("WTERM.TEL", log);
  const ProgramResult r = runIn(dir, {"--split=yes", "WTERM.TEL"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(count(r.out, kQuestion + "Yes!\r\n"), 1u) << readable(r.out);
  EXPECT_EQ(r.err,
            "yrn: the divider left calls before 1994-03-01 in WTERM.TEL; no further split "
            "in this run\n");
  EXPECT_EQ(dir.read("WTERM.TEL"), log);
  EXPECT_FALSE(screenOf(r.out).empty());
}

// Four runs at once (cron and a login shell) meet the same old month. The
// report file stays locked from the look into it to the end of the report,
// so the month is reported once, and split off once.
TEST(SplitModeRun, RunsAtOnceReportTheMonthOnce) {
  ScratchDir dir;
  dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  dir.write("rep/.keep", "");
  // Enough calls that each recount of February takes a while.
  std::string february;
  for (int i = 0; i < 20000; ++i) february += record(1994, 2, 1 + i % 28, i % 24, 10);
  dir.write("WTERM.TEL", february + kMarch);
  ProgramRun run;
  run.workDir = dir.path();
  run.args = {"-CYRN.CFG", "--date", "1994-03-10T12:00", "--split=yes", "WTERM.TEL"};
  const std::vector<ProgramResult> results = runProgramsAtOnce({run, run, run, run});
  ASSERT_EQ(results.size(), 4u);
  for (const ProgramResult& r : results) EXPECT_EQ(r.exitCode, 0) << readable(r.out) << r.err;

  const std::string reports = dir.read("rep/YRN_1994.LOG");
  EXPECT_EQ(count(reports, "\r\n"), 30u) << readable(reports);
  EXPECT_EQ(count(reports, "1994年 2月 1日～1994年 2月28日\r\n"), 1u);
  EXPECT_NE(reports.find("  全アクセス 回 数 :   ２００００回"), std::string::npos)
      << readable(reports);
  EXPECT_EQ(dir.read("WTERM.002"), february);
  EXPECT_EQ(dir.read("WTERM.TEL"), kMarch);
}

// The samples seen in April: February and March are both old. Every log
// loses both months into the year's archive, and nothing is asked.
TEST(SplitModeRun, YesPacksEveryOldMonthOfTheSamples) {
  ScratchDir dir;
  for (const fs::directory_entry& e : fs::directory_iterator(YRN_SOURCE_DIR "/examples")) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.') dir.write(name, sourceFile("examples/" + name));
  }
  dir.write("YRN.CFG", sourceFile("examples/YRN.CFG") +
                           crlf("*Parvox = sab_len -A\n*集計結果 = rep\n"));
  dir.write("rep/.keep", "");
  const ProgramResult r = runIn(dir, {"--split=yes", "./"});
  ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
  EXPECT_EQ(count(r.out, kQuestion + "Yes!\r\n"), 18u) << readable(r.out);

  const ChildEnd listed = runChildProcess(
      {{"lha", "l", dir.path("SABLEN94.LZH")}, {"PATH=/usr/bin:/bin"}, dir.path(), ""});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  for (const char* base : {"WTERM", "PARVOX", "MOBAR", "ET", "KT", "ACCESS", "MYLOG",
                           "KTX", "PHONE"}) {
    for (const char* month : {".002", ".003"}) {
      EXPECT_NE(listed.out.find(std::string(" ") + base + month + "\n"), std::string::npos)
          << base << month << "\n" << listed.out;
      EXPECT_FALSE(dir.exists(std::string(base) + month)) << base << month;
    }
  }
  // No call of February or March is left in any log.
  for (const char* moment : {"1994-02-27T10:00", "1994-03-20T21:00"}) {
    ProgramRun run;
    run.workDir = dir.path();
    run.args = {"-CYRN.CFG", "--json", "--date", moment, "./"};
    const Json doc = Json::parse(runProgram(run).out);
    EXPECT_EQ(doc["access_count"], 0) << moment;
  }
  // A report for each month, once, though nine logs held it.
  const std::string reports = dir.read("rep/YRN_1994.LOG");
  EXPECT_EQ(count(reports, "\r\n"), 60u) << readable(reports);
  EXPECT_NE(reports.find("[1994年 4月 2日]  1994年 2月 1日～1994年 2月28日\r\n"), std::string::npos)
      << readable(reports);
  EXPECT_NE(reports.find("[1994年 4月 2日]  1994年 3月 1日～1994年 3月31日\r\n"), std::string::npos);
  // The report of March counts its 91 calls, as --months counts them.
  EXPECT_NE(reports.find("  全アクセス 回 数 :         ９１回"), std::string::npos)
      << readable(reports);
}
