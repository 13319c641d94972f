// Whole runs of the divider where others have a hand in it: large split
// files, files planted beside the log or in shared directories, another
// user's log run by root, two logs that share one split file, runs killed
// and run again, and writers that go on appending meanwhile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace fs = std::filesystem;

namespace {

// A WTERM.TEL line with its CR LF: the call of that day of 1993, the name
// telling the lines apart.
std::string call(int month, int day, const std::string& name = "NIFTY") {
  return wtermLine(1993, month, day, 13, 30, name) + "\r\n";
}

// `count` calls of February, each of its own name, then one of March.
std::string februaryAndMarch(int count, const std::string& tag = "") {
  std::string log;
  for (int i = 0; i < count; ++i) log += call(2, 1 + i % 28, tag + "CALL" + std::to_string(i));
  return log + call(3, 1, tag + "MARCH");
}

std::string februaryOf(const std::string& log) {
  return log.substr(0, log.rfind(call(3, 1).substr(0, 10)));
}

ProgramResult divide(const ScratchDir& s, std::vector<std::string> args,
                     std::map<std::string, std::string> env = {}) {
  ProgramRun run;
  run.program = "sab_len";
  run.args = std::move(args);
  run.workDir = s.dir;
  run.env = std::move(env);
  return runProgram(run);
}

// The names in a directory of the scratch tree, dot files included.
std::vector<std::string> namesIn(const ScratchDir& s, const std::string& dir = "") {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(s.path(dir))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes of one member of an archive; lha prints three lines before them.
std::string packedMember(const std::string& archive, const std::string& name) {
  ChildEnd listed = runChildProcess({{"lha", "pq", archive, name}, {"PATH=/usr/bin:/bin"}, "", ""});
  const std::string header = "::::::::\n" + name + "\n::::::::\n";
  if (listed.out.rfind(header, 0) != 0) return "no member: " + listed.out + listed.err;
  return listed.out.substr(header.size());
}

}  // namespace

TEST(DividerWithOthers, PacksASplitFileOfAnySize) {
  // A busy month: the split file is larger than any block the divider reads.
  for (int calls : {1500, 20000}) {
    ScratchDir s;
    const std::string log = februaryAndMarch(calls);
    s.write("WTERM.TEL", log);
    ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 0) << calls << ":\n" << readable(r.out) << r.err;
    EXPECT_NE(r.out.find(" 保存用料金データを圧縮しました。"), std::string::npos) << calls;
    EXPECT_EQ(packedMember(s.path("SABLEN93.LZH"), "WTERM.002"), februaryOf(log)) << calls;
    EXPECT_EQ(s.read("WTERM.TEL"), call(3, 1, "MARCH")) << calls;
    EXPECT_EQ(namesIn(s), (std::vector<std::string>{"SABLEN93.LZH", "WTERM.TEL"})) << calls;
  }
}

TEST(DividerWithOthers, NamesTheSplitFileAfterAShiftJisLogName) {
  // The second byte of ソ and of 表 is 0x5C, which is no "\" there.
  for (const char* name : {"WTERMソ", "表"}) {
    ScratchDir s;
    const std::string log = februaryAndMarch(2);
    s.write(std::string(name) + ".TEL", log);
    ProgramResult r = divide(s, {"-P930301", std::string(name) + ".TEL"});
    EXPECT_EQ(r.exitCode, 0) << readable(r.out);
    EXPECT_EQ(s.read(std::string(name) + ".002"), februaryOf(log)) << readable(name);
    EXPECT_EQ(namesIn(s), (std::vector<std::string>{std::string(name) + ".002",
                                                    std::string(name) + ".TEL"}));
  }
}

TEST(DividerWithOthers, PassesOverATmpThatIsNoDirectoryToWriteIn) {
  for (const char* tmp : {"no such dir", "a file"}) {
    ScratchDir s;
    const std::string log = februaryAndMarch(2);
    s.write("WTERM.TEL", log);
    s.write("a file", "not a directory\r\n");
    s.write("out/.keep", "");
    ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL", "out"}, {{"TMP", s.path(tmp)}});
    EXPECT_EQ(r.exitCode, 0) << tmp << ":\n" << readable(r.out);
    EXPECT_NE(r.out.find(" 保存用料金データを圧縮しました。"), std::string::npos) << tmp;
    EXPECT_EQ(packedMember(s.path("out/SABLEN93.LZH"), "WTERM.002"), februaryOf(log)) << tmp;
    EXPECT_EQ(s.read("WTERM.TEL"), call(3, 1, "MARCH")) << tmp;
  }
}

TEST(DividerWithOthers, FollowsALinkedLogOnlyToAFileOfTheLinksOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs files of another user";
  constexpr uid_t kNobody = 65534;
  const std::string log = februaryAndMarch(2);
  // Another user's link to root's file, straight or through root's own link.
  for (bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "through a second link" : "one link");
    ScratchDir s;
    s.write("secret", log);
    fs::create_symlink(s.path("secret"), s.path(chain ? "root link" : "WTERM.TEL"));
    if (chain) fs::create_symlink(s.path("root link"), s.path("WTERM.TEL"));
    ASSERT_EQ(lchown(s.path("WTERM.TEL").c_str(), kNobody, kNobody), 0);
    const std::vector<std::string> before = namesIn(s);
    ProgramResult r = divide(s, {"-P930301", "WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 12) << readable(r.out);
    EXPECT_NE(r.out.find("入力file : WTERM.TEL"), std::string::npos) << readable(r.out);
    EXPECT_NE(r.err.find("sab_len: WTERM.TEL is a symbolic link of another owner"),
              std::string::npos) << r.err;
    EXPECT_EQ(s.read("secret"), log);
    EXPECT_EQ(namesIn(s), before);
  }
  // The user's link to the user's own log is followed.
  ScratchDir s;
  s.write("logs/WTERM.TEL", log);
  fs::create_symlink(s.path("logs/WTERM.TEL"), s.path("WTERM.TEL"));
  ASSERT_EQ(lchown(s.path("WTERM.TEL").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(s.path("logs/WTERM.TEL").c_str(), kNobody, kNobody), 0);
  ProgramResult r = divide(s, {"-P930301", "WTERM.TEL"});
  EXPECT_EQ(r.exitCode, 0) << readable(r.out);
  EXPECT_EQ(s.read("logs/WTERM.TEL"), call(3, 1, "MARCH"));
  EXPECT_EQ(s.read("WTERM.002"), februaryOf(log));
}

TEST(DividerWithOthers, RunByRootTakesNoFileOfRootsForTheUsersSplitFileOrArchive) {
  if (geteuid() != 0) GTEST_SKIP() << "needs files of another user";
  // A root's file where the split file or the archive of a user's log goes
  // (a hard link the user made to it, say) is neither written nor read.
  for (const char* planted : {"out/WTERM.002", "out/SABLEN93.LZH"}) {
    SCOPED_TRACE(planted);
    ScratchDir s;
    const std::string log = februaryAndMarch(2);
    s.write("WTERM.TEL", log);
    ASSERT_EQ(chown(s.path("WTERM.TEL").c_str(), 65534, 65534), 0);
    s.write(planted, "root's own\r\n");
    ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL", "out"}, {{"TMP", s.path("out")}});
    EXPECT_EQ(r.exitCode, 150) << readable(r.out);
    EXPECT_EQ(s.read(planted), "root's own\r\n");
    EXPECT_EQ(s.read("WTERM.TEL"), log);
  }
}
