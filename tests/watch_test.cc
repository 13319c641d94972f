// Whole runs of yrn --watch: the screen shown again when a fee log changes,
// on a terminal, into a pipe and as JSON Lines.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace {

using Json = nlohmann::json;

void appendTo(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::app);
  file << bytes;
}

std::string call(int day, int charge) { return wtermLine(1994, 3, day, 10, charge) + "\r\n"; }

// A watch of one WTERM.TEL of one call, at the moment of --date.
struct WatchRun {
  ScratchDir work;
  ProgramRun run;
  std::string log;
  explicit WatchRun(std::vector<std::string> extra = {}) {
    log = work.write("WTERM.TEL", call(18, 120));
    run.args = {"--watch=1", "--date", "1994-03-20T10:00", "-C-"};
    run.args.insert(run.args.end(), extra.begin(), extra.end());
    run.args.push_back("WTERM.TEL");
    run.workDir = work.dir;
  }
};

// The access count's cell of the status screen holding `count` (one digit).
std::string accessCell(const char* wideDigit) {
  return std::string(" 全アクセス 回 数 :") + std::string(11, ' ') + wideDigit + "回";
}

// The documents of JSON Lines output, each line one whole document.
std::vector<Json> documents(const std::string& text) {
  std::vector<Json> docs;
  size_t at = 0;
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    docs.push_back(Json::parse(text.substr(at, end - at), nullptr, false));
  }
  return docs;
}

}  // namespace

// On a terminal: a call appended to the log raises the access count on a
// screen drawn again in place, with the time of its count under it; q,
// Ctrl-C or SIGTERM ends the watch at once, with the exit code of the last
// screen and the terminal as it was.
TEST(WatchRun, OnATerminalTheScreenIsDrawnAgainInPlaceWhenALogGrows) {
  struct Case { const char* name; std::string key; int signal; };
  for (const Case& c : std::initializer_list<Case>{
           {"q", "q", 0}, {"Ctrl-C", "\x03", 0}, {"SIGTERM", "", SIGTERM}}) {
    SCOPED_TRACE(c.name);
    WatchRun w;
    TerminalRun t;
    ASSERT_TRUE(startOnTerminal(t, w.run, 60));
    ASSERT_TRUE(waitForOutput(t, accessCell("１"))) << readable(t.out);
    ASSERT_TRUE(waitForOutput(t, "最終集計")) << readable(t.out);
    ASSERT_TRUE(waitForKeyRead(t));
    const size_t first = t.out.size();
    appendTo(w.log, call(19, 80));
    ASSERT_TRUE(waitForOutput(t, accessCell("２"), first)) << readable(t.out);
    ASSERT_TRUE(waitForOutput(t, "最終集計", first)) << readable(t.out);
    // Drawn where the first screen stood: cursor home, the terminal cleared.
    EXPECT_NE(t.out.find("\x1b[H\x1b[2J", first), std::string::npos);
    if (c.signal != 0) {
      kill(-tcgetpgrp(t.master), c.signal);
    } else {
      typeOnTerminal(t, c.key);
    }
    EXPECT_EQ(finishTerminalRun(t), 0) << readable(t.out);
    EXPECT_TRUE(sameSettings(terminalSettings(t), t.before));
  }
}

// --json into a pipe: one document a line each time, nothing else; the
// log replaced by a shorter one (a split renames the kept lines over it)
// is counted again from its start.
TEST(WatchRun, JsonLinesGiveADocumentForEachCount) {
  WatchRun w({"--json"});
  PipedRun p;
  ASSERT_TRUE(startThroughPipes(p, w.run));
  ASSERT_TRUE(waitForPipeOutput(p, "\n")) << p.text;
  appendTo(w.log, call(19, 80) + call(20, 50));
  const size_t first = p.text.size();
  ASSERT_TRUE(waitForPipeOutput(p, "\n", first)) << p.text;
  const std::string shorter = w.work.write("KEPT.TEL", call(20, 50));
  ASSERT_EQ(std::rename(shorter.c_str(), w.log.c_str()), 0);
  const size_t second = p.text.size();
  ASSERT_TRUE(waitForPipeOutput(p, "\n", second)) << p.text;
  typeIntoPipe(p, "q");
  EXPECT_EQ(finishPipedRun(p), 0);
  const std::vector<Json> docs = documents(p.text);
  ASSERT_GE(docs.size(), 3u) << p.text;
  // Every byte of the output is in the documents.
  EXPECT_EQ(p.text.back(), '\n');
  for (const Json& doc : docs) ASSERT_TRUE(doc.is_object()) << p.text;
  EXPECT_EQ(docs[0]["access_count"], 1);
  // The documents are those of a run of their own: its dates and schema.
  EXPECT_EQ(docs[0]["period"]["today"], "1994-03-20");
  EXPECT_EQ(docs[0]["schema"], 2);
  EXPECT_EQ(docs[1]["access_count"], 3);
  EXPECT_EQ(docs.back()["access_count"], 1);
}

// Into a pipe without --json: each screen printed in turn, as a run of its
// own prints it, with the line of its count, and no cursor movements.
TEST(WatchRun, IntoAPipeTheScreensFollowOneAnother) {
  WatchRun w;
  PipedRun p;
  ASSERT_TRUE(startThroughPipes(p, w.run));
  ASSERT_TRUE(waitForPipeOutput(p, "最終集計")) << readable(p.text);
  const size_t first = p.text.size();
  appendTo(w.log, call(19, 80));
  ASSERT_TRUE(waitForPipeOutput(p, "最終集計", first)) << readable(p.text);
  typeIntoPipe(p, "q");
  EXPECT_EQ(finishPipedRun(p), 0);
  EXPECT_EQ(p.text.find('\x1b'), std::string::npos) << readable(p.text);
  // Each screen is the output of a run of its own, then the line of its count.
  ProgramRun once = w.run;
  once.args.erase(once.args.begin());
  const ProgramResult alone = runProgram(once);
  const size_t firstLine = p.text.find("  最終集計 ");
  const size_t start = p.text.find("\r\n", firstLine) + 2;
  const size_t secondLine = p.text.find("  最終集計 ", start);
  ASSERT_NE(secondLine, std::string::npos);
  EXPECT_EQ(readable(p.text.substr(start, secondLine - start)), readable(alone.out));
  EXPECT_NE(p.text.find(accessCell("１")), std::string::npos);
  EXPECT_NE(p.text.find(accessCell("２"), first), std::string::npos);
}

// An interval that is no whole number of seconds stops the run at once;
// so do --oneline, --alert and the tables, which are for a run that ends.
TEST(WatchRun, ACommandLineTheWatchCannotTakeStopsTheRun) {
  const std::vector<std::vector<std::string>> cases = {
      {"--watch=0"},   {"--watch=x"},  {"--watch="},  {"--watch=3601"},
      {"--watch=-1"},  {"--watch=1", "--oneline"},    {"--watch=1", "--alert"},
      {"--watch", "--alert=50"}, {"--watch=1", "--calls"},  {"--watch", "--unreadable"},
      {"--watch=1", "--csv"}};
  for (const std::vector<std::string>& args : cases) {
    const std::string given = args.size() == 1 ? args[0] : args[0] + " " + args[1];
    ScratchDir work;
    ProgramRun run;
    run.args = args;
    run.args.push_back("-C-");
    run.workDir = work.dir;
    const ProgramResult r = runProgram(run);
    EXPECT_EQ(r.exitCode, 13) << given;
    EXPECT_EQ(r.out, "") << given;
    EXPECT_NE(r.err.find("--watch"), std::string::npos) << given << r.err;
  }
}

// A watch that ends before its first count (no fee log opens) writes its
// document on one line too.
TEST(WatchRun, ARunThatEndsBeforeTheCountGivesItsDocumentOnOneLine) {
  ScratchDir work;
  ProgramRun run;
  run.args = {"--watch=1", "--json", "-C-", "NOTHERE.TEL"};
  run.workDir = work.dir;
  const ProgramResult r = runProgram(run);
  EXPECT_EQ(r.exitCode, 2);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  const Json doc = Json::parse(r.out, nullptr, false);
  ASSERT_TRUE(doc.is_object()) << r.out;
  EXPECT_EQ(doc["complete"], false);
}
