#include "monitor/split/run_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/scratch_dir.h"

namespace yrn {

namespace fs = std::filesystem;

namespace {

struct ProgramDir {
  // An executable script `name` with the given body.
  void script(const std::string& name, const std::string& body) const {
    const std::string path = scratch.write(name, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
  }
  ScratchDir scratch;
  std::string dir = scratch.path();
};

}  // namespace

TEST(RunCommand, FindsTheProgramAlongPath) {
  ProgramDir bin;
  bin.script("divide", "exit 0");
  const CommandResult r = runCommand({"divide"}, "/no/such/dir:" + bin.dir);
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.dosError, 0);
}

TEST(RunCommand, GivesTheExitCodeInTheLowByte) {
  ProgramDir bin;
  bin.script("divide", "exit 150");
  const CommandResult r = runCommand({"divide"}, bin.dir);
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.exitCode, 150);
  EXPECT_EQ(r.dosError, 0);
}

TEST(RunCommand, MissingProgramIsDosError2) {
  ProgramDir bin;
  const CommandResult r = runCommand({"no-such-divider"}, bin.dir + ":/no/such/dir");
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(r.dosError, 2);
}

TEST(RunCommand, TriesTheNameAsWrittenLast) {
  ProgramDir bin;
  bin.script("divide", "exit 7");
  const CommandResult r = runCommand({bin.dir + "/divide"}, "/no/such/dir");
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.exitCode, 7);
}

TEST(RunCommand, EachPieceIsOneArgument) {
  ProgramDir bin;
  bin.script("divide", "for a in \"$@\"; do printf '<%s>' \"$a\"; done > \"$(dirname \"$0\")/args\"");
  const CommandResult r = runCommand({"divide", "-P930301", "my logs/WTERM.TEL", "a;b"}, bin.dir);
  ASSERT_TRUE(r.ran);
  std::ifstream in(bin.dir + "/args");
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "<-P930301><my logs/WTERM.TEL><a;b>");
}

TEST(RunCommand, RefusedStartIsNotTriedElsewhere) {
  ProgramDir first, second;
  first.script("divide", "exit 0");
  chmod((first.dir + "/divide").c_str(), 0644);  // there, but not runnable
  second.script("divide", "exit 0");
  const CommandResult r = runCommand({"divide"}, first.dir + ":" + second.dir);
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(r.dosError, 5);
}

}  // namespace yrn
