// Whole runs of the fee monitor on a terminal: the [more] prompt with the key
// wait on, and the terminal as the user gets it back afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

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

// True once the terminal is set for the key: no line editing, no echo.
bool waitForKeyRead(const TerminalRun& t) {
  for (int look = 0; look < 500; ++look) {
    if ((terminalSettings(t).c_lflag & (ICANON | ECHO)) == 0) return true;
    usleep(10 * 1000);
  }
  return false;
}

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
