// Whole runs of the fee monitor on a terminal: the [more] prompt with the key
// wait on, and the terminal as the user gets it back afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

// A run with the key wait on over one empty WTERM.TEL; on a terminal of 60
// lines its status screen ends with the one final prompt.
struct KeyWaitRun {
  ScratchDir work;
  ProgramRun run;
  KeyWaitRun() {
    work.write("WTERM.TEL", "WTERM 通信料金記録\r\n");
    run.args = {"-C-", "-K", "WTERM.TEL"};
    run.workDir = work.dir;
  }
};

}  // namespace

TEST(TerminalRun, TheKeysOfASignalAtThePromptLeaveTheTerminalAsItWas) {
  struct Case { const char* name; std::string key; int exitCode; };
  for (const Case& c : std::initializer_list<Case>{
           {"Ctrl-C", "\x03", 128 + 2}, {"Ctrl-\\", "\x1c", 128 + 3}}) {
    KeyWaitRun k;
    TerminalRun t;
    ASSERT_TRUE(startOnTerminal(t, k.run, 20));
    ASSERT_TRUE(waitForOutput(t, "[more]")) << readable(t.out);
    ASSERT_TRUE(waitForKeyRead(t)) << c.name;
    typeOnTerminal(t, c.key);
    EXPECT_EQ(finishTerminalRun(t), c.exitCode) << c.name;
    EXPECT_TRUE(sameSettings(terminalSettings(t), t.before)) << c.name;
  }
}

TEST(TerminalRun, CtrlZAtThePromptGivesTheTerminalBackUntilContinued) {
  KeyWaitRun k;
  TerminalRun t;
  ASSERT_TRUE(startOnTerminal(t, k.run, 60));
  ASSERT_TRUE(waitForOutput(t, "[more]")) << readable(t.out);
  ASSERT_TRUE(waitForKeyRead(t));
  typeOnTerminal(t, "\x1a");
  ASSERT_TRUE(jobStopped(t));
  EXPECT_TRUE(sameSettings(terminalSettings(t), t.before));
  continueJob(t);
  // Continued, it waits for the key without echo again.
  EXPECT_TRUE(waitForKeyRead(t));
  typeOnTerminal(t, " ");
  EXPECT_EQ(finishTerminalRun(t), 0) << readable(t.out);
  EXPECT_TRUE(sameSettings(terminalSettings(t), t.before));
}

TEST(TerminalRun, AKeyThatSendsASequenceIsOneKey) {
  struct Case { const char* name; std::string key; };
  for (const Case& c : std::initializer_list<Case>{{"x", "x"},
                                                   {"Up", "\x1b[A"},
                                                   {"F1", "\x1bOP"},
                                                   {"F5", "\x1b[15~"},
                                                   {"Alt-x", "\x1bx"}}) {
    KeyWaitRun k;
    TerminalRun t;
    ASSERT_TRUE(startOnTerminal(t, k.run, 60));
    ASSERT_TRUE(waitForOutput(t, "[more]")) << readable(t.out);
    ASSERT_TRUE(waitForKeyRead(t)) << c.name;
    typeOnTerminal(t, c.key);
    EXPECT_EQ(finishTerminalRun(t), 0) << c.name;
    // Nothing of the key is left over for the shell to read.
    EXPECT_EQ(unreadInput(t), "") << c.name;
    EXPECT_TRUE(sameSettings(terminalSettings(t), t.before)) << c.name;
  }
}

namespace {

// The rows that terminal output takes at `columns` columns: each line as
// many as its shown bytes need (escape sequences and bells take none), at
// least one.
int rowsOf(const std::string& out, int columns) {
  int rows = 0;
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    int width = 0;
    for (size_t i = at; i < end; ++i) {
      const char c = out[i];
      if (c == '\x1b') {
        i = out.find('m', i);
        continue;
      }
      if (c == '\a' || c == '\r') continue;
      if (c == '\b') {
        width = width > 0 ? width - 1 : 0;
        continue;
      }
      ++width;
    }
    rows += width == 0 ? 1 : (width + columns - 1) / columns;
    at = end + 1;
  }
  return rows;
}

}  // namespace

// The status screen's lines of 76 to 78 columns wrap into two rows on a
// terminal of 60 columns: each page, with the row of its [more], still fits
// the terminal's 24 rows, so nothing scrolls away unseen, and every page but
// the last fills it.
TEST(TerminalRun, ThePagerCountsTheRowsOfANarrowTerminal) {
  const std::string examples = std::string(YRN_SOURCE_DIR) + "/examples/";
  for (int columns : {90, 60}) {
    ScratchDir work;
    ProgramRun run;
    run.args = {"-C" + examples, "-K", "-P", examples};
    run.workDir = work.dir;
    TerminalRun t;
    ASSERT_TRUE(startOnTerminal(t, run, 24, columns));
    // The pages from the screen's first border (the progress line before it
    // is no paged line), each up to and with the row of its prompt.
    ASSERT_TRUE(waitForOutput(t, "ﾛ---"));
    size_t from = t.out.find("ﾛ---");
    std::vector<std::string> pages;
    while (pages.size() < 10 && waitForOutput(t, "[more]", from)) {
      const size_t prompt = t.out.find("[more]", from);
      pages.push_back(t.out.substr(from, prompt - from));
      from = prompt + 6;
      ASSERT_TRUE(waitForKeyRead(t));
      typeOnTerminal(t, " ");
      // The screen's foot: this was the last page.
      if (pages.back().find("存在しました") != std::string::npos) break;
    }
    EXPECT_EQ(finishTerminalRun(t), 0) << readable(t.out);
    for (size_t i = 0; i < pages.size(); ++i) {
      const int rows = rowsOf(pages[i], columns);
      EXPECT_LE(rows, 24) << columns << " page " << i << "\n" << readable(pages[i]);
      if (i + 1 < pages.size()) {
        EXPECT_GE(rows, 22) << columns << " page " << i << "\n" << readable(pages[i]);
      }
    }
    EXPECT_GE(pages.size(), columns == 60 ? 3u : 2u) << readable(t.out);
  }
}

// On a terminal the locale chooses the encoding: UTF-8 when the first of
// LC_ALL, LC_CTYPE and LANG that is set names a UTF-8 locale, Shift-JIS for
// any other or none; YRN_ENCODING overrides it. The footer's bell (BEL)
// rings in either encoding.
TEST(TerminalRun, TheLocaleChoosesTheEncodingAndTheFooterRings) {
  const std::string examples = std::string(YRN_SOURCE_DIR) + "/examples/";
  const std::string footer = "ﾛ---------------------------- [\a 注：判読不能データが";
  using Env = std::map<std::string, std::string>;
  struct Case { Env env; bool utf8; };
  for (const Case& c : std::initializer_list<Case>{
           {{}, false},
           {{{"LANG", "ja_JP.UTF-8"}}, true},
           {{{"LANG", "C"}, {"LC_CTYPE", "C.UTF-8"}}, true},
           {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, false},
           {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}, {"LC_CTYPE", "ja_JP.eucJP"}}, false},
           {{{"LANG", "ja_JP"}}, false},
           {{{"LANG", "ja_JP.UTF-8"}, {"YRN_ENCODING", "sjis"}}, false},
           {{{"YRN_ENCODING", "utf-8"}}, true}}) {
    std::string shown = "yrn";
    for (const auto& [name, value] : c.env) shown += " " + name + "=" + value;
    SCOPED_TRACE(shown);
    ScratchDir work;
    ProgramRun run;
    run.args = {"--date", "1994-03-20T21:00", "-C" + examples, examples};
    run.workDir = work.dir;
    run.env = c.env;
    const std::string want = c.utf8 ? readable(footer) : footer;
    TerminalRun t;
    ASSERT_TRUE(startOnTerminal(t, run, 60));
    ASSERT_TRUE(waitForOutput(t, want)) << readable(t.out);
    EXPECT_EQ(finishTerminalRun(t), 1);
    // The footer in the other encoding is not there.
    EXPECT_EQ(t.out.find(c.utf8 ? footer : readable(footer)), std::string::npos);
  }
}
