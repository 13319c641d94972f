/*
 * Runs real programs through runChild and checks both result fields: start errors apart from exit
 * values, and arguments passed without splitting.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

namespace common {

TEST(RunChild, GivesTheExitStatusAndDosErrors) {
  ChildResult ok = runChild("/bin/sh", {"-c", "exit 0"});
  EXPECT_EQ(ok.dosError, 0);
  EXPECT_EQ(ok.exitCode, 0);

  ChildResult failed = runChild("/bin/sh", {"-c", "exit 150"});
  EXPECT_EQ(failed.dosError, 0);
  EXPECT_EQ(failed.exitCode, 150);

  EXPECT_EQ(runChild("/no/such/program", {}).dosError, 2);
  EXPECT_EQ(runChild("/tmp", {}).dosError, 5);

  // The shell kills itself, so the value is 0x0109 and its high byte 1.
  ChildResult killed = runChild("/bin/sh", {"-c", "kill -9 $$"});
  EXPECT_NE(killed.exitCode >> 8, 0);
}

TEST(RunChild, KeepsEachArgumentWhole) {
  // "sh" becomes $0 and "a b" becomes $1.
  ChildResult r = runChild("/bin/sh", {"-c", "test \"$1\" = 'a b'", "sh", "a b"});
  EXPECT_EQ(r.exitCode, 0);
}

}  // namespace common
