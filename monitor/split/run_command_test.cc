/*
 * Starts real shell scripts from scratch directories through runCommand, so the search along PATH,
 * the start and the exit code are checked against the actual system. The scripts give different
 * exit codes where two could be confused, which shows which one ran. The last test passes the
 * pieces and the result of such a run on to startFailureHint and compares the whole text.
 */
#include "monitor/split/run_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace yrn {

namespace fs = std::filesystem;

namespace {

struct ProgramDir {
  // An executable script `name` with the given body.
  void script(const std::string& name, const std::string& body) const {
    const std::string path = scratch.write(name, "#!/bin/sh\n" + body + "\n");
    // The execute bits are what let the script start; RefusedStartIsNotTriedElsewhere takes them
    // away again to get error 5.
    chmod(path.c_str(), 0755);
  }
  ScratchDir scratch;
  // Members are initialised in the order they are declared, so scratch has to stand above this
  // one, which reads its path.
  std::string dir = scratch.path();
};

}  // namespace

TEST(RunCommand, FindsTheProgramAlongPath) {
  ProgramDir bin;
  bin.script("divide", "exit 0");
  // The first directory gives error 2, which does not end the search, and the result is that of
  // the last start, in bin.dir.
  const CommandResult r = runCommand({"divide"}, "/no/such/dir:" + bin.dir);
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.dosError, 0);
}

TEST(RunCommand, GivesTheExitCodeInTheLowByte) {
  ProgramDir bin;
  bin.script("divide", "exit 150");
  const CommandResult r = runCommand({"divide"}, bin.dir);
  // A non-zero exit code still counts as a run: 150 is 0x0096, and ran needs only a zero high byte
  // and DOS error 0.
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

TEST(RunCommand, TakesANameWithASlashAsWrittenOnly) {
  ProgramDir bin;
  bin.script("divide", "exit 7");
  // A search behind bin.dir would find this one and give 3, so error 2 below proves that PATH was
  // not used.
  bin.script("sub/divide", "exit 3");
  const CommandResult r = runCommand({bin.dir + "/divide"}, "/no/such/dir");
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.exitCode, 7);
  // Not looked for behind a PATH directory.
  const CommandResult sub = runCommand({"sub/divide"}, bin.dir);
  EXPECT_FALSE(sub.ran);
  EXPECT_EQ(sub.dosError, 2);
}

TEST(RunCommand, ABareNameWithoutAnAbsolutePathDirectoryIsNotFound) {
  // None of these values names an absolute directory, so no start is tried and the error is the 2
  // set before the loop.
  for (const char* path : {"", ".", "::"}) {
    const CommandResult r = runCommand({"sh"}, path);  // no /bin/ to find it in
    EXPECT_FALSE(r.ran) << path;
    EXPECT_EQ(r.dosError, 2) << path;
  }
}

TEST(RunCommand, LooksPastEmptyAndRelativeElements) {
  ProgramDir bin, planted;
  bin.script("divide", "exit 0");
  planted.script("divide", "exit 9");  // what a relative element would find
  const std::string relative = fs::relative(planted.dir, fs::current_path()).string();
  // With an absolute path here the planted script would be found rightly, and the test would show
  // nothing.
  ASSERT_NE(relative[0], '/');
  // Empty elements stand at the front, doubled and at the end; exit code 0 instead of 9 tells that
  // bin's script ran.
  for (const std::string& path : {":" + bin.dir, relative + ":" + bin.dir, "::" + bin.dir + ":"}) {
    const CommandResult r = runCommand({"divide"}, path);
    EXPECT_TRUE(r.ran) << path;
    EXPECT_EQ(r.exitCode, 0) << path;
  }
}

TEST(RunCommand, EachPieceIsOneArgument) {
  ProgramDir bin;
  // The script writes each argument in angle brackets to a file beside itself, so a piece split at
  // its space or cut at its semicolon would show.
  bin.script("divide", "for a in \"$@\"; do printf '<%s>' \"$a\"; done > \"$(dirname \"$0\")/args\"");
  const CommandResult r = runCommand({"divide", "-P930301", "my logs/WTERM.TEL", "a;b"}, bin.dir);
  ASSERT_TRUE(r.ran);
  std::ifstream in(bin.dir + "/args");
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "<-P930301><my logs/WTERM.TEL><a;b>");
}

TEST(RunCommand, RefusedStartIsNotTriedElsewhere) {
  ProgramDir first, second;
  first.script("divide", "exit 0");
  chmod((first.dir + "/divide").c_str(), 0644);  // there, but not runnable
  second.script("divide", "exit 0");
  // Error 5 ends the loop at the first directory; going on to the second would give ran and error
  // 0.
  const CommandResult r = runCommand({"divide"}, first.dir + ":" + second.dir);
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(r.dosError, 5);
}

// A start that failed says on standard error what the screen's DosEr
// number leaves open.
TEST(StartFailureHint, SaysWhereTheProgramWasLookedForOrWhyItCannotRun) {
  ProgramDir bin;
  bin.script("ends_with_3", "exit 3");
  const std::string plain = bin.scratch.write("plain", "not a program\n");
  chmod(plain.c_str(), 0644);
  // The hint joins the tried directory and the name directly, so the expected text needs the slash
  // at the end.
  const std::string dir = bin.dir + "/";
  struct Case { std::vector<std::string> pieces; std::string path; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {{"divide", "-A"}, "/no/a:/no/b",
            "the divider program divide (*Parvox) was not found (DosEr 2): not in "
            "/no/a/, /no/b/ (PATH); a name without \"/\" is never run from the current "
            "directory"},
           {{"divide"}, "",
            "the divider program divide (*Parvox) was not found (DosEr 2): PATH names no "
            "absolute directory; a name without \"/\" is never run from the current "
            "directory"},
           {{"bin/divide"}, "/bin",
            "the divider program bin/divide (*Parvox) was not found (DosEr 2): no such "
            "file from /here"},
           {{"/no/such/divide"}, "/bin",
            "the divider program /no/such/divide (*Parvox) was not found (DosEr 2): no "
            "such file"},
           {{"plain"}, bin.dir,
            "the divider program " + dir + "plain (*Parvox) cannot be run (DosEr 5): "
            "it is no executable file"},
           {{"ends_with_3"}, bin.dir, ""},  // it ran: the screen says enough
       }) {
    const CommandResult r = runCommand(c.pieces, c.path);
    // "/here" appears only for bin/divide, a relative name with a slash. The script that exits
    // with 3 has DOS error 0 and so gets no hint.
    EXPECT_EQ(startFailureHint(c.pieces, r, "/here"), c.want) << c.pieces[0];
  }
}

}  // namespace yrn
