// Whole runs of the divider where others have a hand in it: large split
// files, files planted beside the log or in shared directories, another
// user's log run by root, two logs that share one split file, runs killed
// and run again, and writers that go on appending meanwhile.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/divider_runs.h"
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

// The names in a directory of the scratch tree, dot files included.
std::vector<std::string> namesIn(const ScratchDir& s, const std::string& dir = "") {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(s.path(dir))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A run of the divider with the fault library preloaded, which kills it
// just before a call (FAULT_KILL=kind:n) or makes the call fail
// (FAULT_FAIL=kind:n); `env` as in divide(). Only the divider's own calls
// count.
ChildEnd divideDisturbed(const ScratchDir& s, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& faults,
                         const std::map<std::string, std::string>& env = {}) {
  ChildRun run;
  run.argv = {YRN_BIN_DIR "/sab_len"};
  run.argv.insert(run.argv.end(), args.begin(), args.end());
  run.env = {"PATH=/usr/bin:/bin", "TZ=UTC", "LD_PRELOAD=" FAULT_SHIM_PATH,
             "FAULT_PROGRAM=sab_len",
             // The library comes before the sanitizer's runtime; a killed run leaks.
             "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  for (const auto& [name, value] : faults) run.env.push_back(name + "=" + value);
  for (const auto& [name, value] : env) run.env.push_back(name + "=" + value);
  run.workDir = s.dir;
  run.ownProcessGroup = true;
  return runChildProcess(run);
}

// How often each line stands in the files, counted together.
std::map<std::string, int> linesIn(const ScratchDir& s, const std::vector<std::string>& files) {
  std::map<std::string, int> count;
  for (const std::string& file : files) {
    if (!s.exists(file)) continue;
    const std::string bytes = s.read(file);
    for (size_t at = 0; at < bytes.size();) {
      size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) end = bytes.size();
      ++count[bytes.substr(at, end - at)];
      at = end + 2;
    }
  }
  return count;
}

// The lines of `log` that `count` has not exactly once.
std::vector<std::string> notOnce(const std::map<std::string, int>& count, const std::string& log) {
  std::vector<std::string> wrong;
  for (size_t at = 0; at < log.size();) {
    const size_t end = log.find("\r\n", at);
    const std::string line = log.substr(at, end - at);
    const auto found = count.find(line);
    if (found == count.end() || found->second != 1) {
      wrong.push_back(line + " x" + std::to_string(found == count.end() ? 0 : found->second));
    }
    at = end + 2;
  }
  return wrong;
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

TEST(DividerWithOthers, TwoLogsThatShareASplitFileKeepEachOthersLines) {
  // a/WTERM.TEL and b/WTERM.TEL both split into out/WTERM.002. The run on a
  // is killed before its split file or its log takes the new file's place;
  // b is divided; a is divided again.
  const std::string logA = februaryAndMarch(40, "A"), logB = februaryAndMarch(40, "B");
  for (const char* kill : {"rename:1", "rename:2"}) {
    SCOPED_TRACE(std::string("killed before ") + kill);
    ScratchDir s;
    s.write("a/WTERM.TEL", logA);
    s.write("b/WTERM.TEL", logB);
    s.write("out/.keep", "");
    ChildEnd killed =
        divideDisturbed(s, {"-P930301", "a/WTERM.TEL", "out"}, {{"FAULT_KILL", kill}});
    ASSERT_EQ(killed.signal, SIGKILL);
    ASSERT_EQ(divide(s, {"-P930301", "b/WTERM.TEL", "out"}).exitCode, 0);
    ProgramResult again = divide(s, {"-P930301", "a/WTERM.TEL", "out"});
    EXPECT_EQ(again.exitCode, 0) << readable(again.out);
    const auto count = linesIn(s, {"a/WTERM.TEL", "b/WTERM.TEL", "out/WTERM.002"});
    EXPECT_EQ(notOnce(count, logB), std::vector<std::string>{}) << "b's lines";
    if (std::string(kill) == "rename:1") {
      EXPECT_EQ(notOnce(count, logA), std::vector<std::string>{}) << "a's lines";
    } else {
      // a's split lines were in the split file b added to: they may stand
      // there twice now, but none is lost.
      for (const std::string& line : notOnce(count, logA)) {
        EXPECT_EQ(line.substr(line.size() - 3), " x2") << line;
      }
      EXPECT_NE(again.err.find("sab_len: a/.WTERM.TEL.sab_len names a split file that another run"
                               " has replaced since"),
                std::string::npos) << again.err;
    }
  }
}

TEST(DividerWithOthers, SetsAsideAJournalItCannotTrustAndDividesAsIfThereWereNone) {
  struct Case { const char* what; std::string bytes; bool fifo; bool link; bool others; };
  const std::string garbage(100 * 1024, 'x');
  for (const Case& c : std::initializer_list<Case>{
           {"a file too large for a journal (another program's)", garbage, false, false, false},
           {"a small file of no journal's form", "sab_len journal 2\0cut short", false, false, false},
           {"a FIFO", "", true, false, false},
           {"a link to another file", "", false, true, false},
           {"a journal of another user", std::string("sab_len journal 2\0", 18), false, false, true}}) {
    SCOPED_TRACE(c.what);
    if (c.others && geteuid() != 0) continue;
    ScratchDir s;
    const std::string log = februaryAndMarch(2);
    s.write("WTERM.TEL", log);
    s.write("victim", "the victim's\r\n");
    if (c.fifo) {
      ASSERT_EQ(mkfifo(s.path(".WTERM.TEL.sab_len").c_str(), 0600), 0);
    } else if (c.link) {
      fs::create_symlink(s.path("victim"), s.path(".WTERM.TEL.sab_len"));
    } else {
      s.write(".WTERM.TEL.sab_len", c.bytes);
    }
    if (c.others) {
      ASSERT_EQ(chown(s.path(".WTERM.TEL.sab_len").c_str(), 65534, 65534), 0);
    }
    ProgramResult r = divide(s, {"-P930301", "WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 0) << readable(r.out);
    EXPECT_NE(r.err.find("sab_len: .WTERM.TEL.sab_len "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": set aside as .WTERM.TEL.sab_len.set-aside, nothing done by it"),
              std::string::npos) << r.err;
    EXPECT_EQ(s.read("WTERM.TEL"), call(3, 1, "MARCH"));
    EXPECT_EQ(s.read("WTERM.002"), februaryOf(log));
    EXPECT_EQ(s.read("victim"), "the victim's\r\n");
    if (!c.fifo && !c.link) {
      EXPECT_EQ(s.read(".WTERM.TEL.sab_len.set-aside"), c.bytes);
    }
    EXPECT_EQ(namesIn(s), (std::vector<std::string>{".WTERM.TEL.sab_len.set-aside", "WTERM.002",
                                                    "WTERM.TEL", "victim"}));
  }
}

namespace {

// A journal's bytes: its kind, then fields each ended by a 0 byte, then "end".
std::string journalBytes(const std::string& kind, const std::vector<std::string>& fields) {
  std::string bytes = kind + '\0';
  for (const std::string& field : fields) bytes += field + '\0';
  return bytes + "end" + '\0';
}

}  // namespace

TEST(DividerWithOthers, RunByRootDoesNotDoWhatAUsersJournalSays) {
  if (geteuid() != 0) GTEST_SKIP() << "needs files of another user";
  constexpr uid_t kNobody = 65534;
  // The owner of a log that root's cron divides plants a journal that names
  // root's files as the split file and the kept lines: of the form an
  // earlier version wrote, and of this one's, naming a file outside the
  // output directory and a file of root's in it.
  for (int form = 0; form < 3; ++form) {
    SCOPED_TRACE(form);
    ScratchDir s;
    const std::string log = februaryAndMarch(2);
    s.write("logs/WTERM.TEL", log);
    s.write("logs/.WTERM.TEL.abcdef", "kept lines\r\n");
    s.write("out/WTERM.002", "root's split file\r\n");
    s.write("etc/WTERM.002", "the user's file elsewhere\r\n");
    for (const char* file : {"logs", "logs/WTERM.TEL", "logs/.WTERM.TEL.abcdef", "etc",
                             "etc/WTERM.002"}) {
      ASSERT_EQ(chown(s.path(file).c_str(), kNobody, kNobody), 0);
    }
    struct stat info {}, kept {}, split {};
    ASSERT_EQ(stat(s.path("logs/WTERM.TEL").c_str(), &info), 0);
    ASSERT_EQ(stat(s.path("logs/.WTERM.TEL.abcdef").c_str(), &kept), 0);
    const std::string victim = s.path(form == 1 ? "etc/WTERM.002" : "out/WTERM.002");
    ASSERT_EQ(stat(victim.c_str(), &split), 0);
    const std::string bytes =
        form == 0 ? journalBytes("sab_len journal",
                                 {s.path("logs/WTERM.TEL"), std::to_string(info.st_dev),
                                  std::to_string(info.st_ino), s.path("logs/.WTERM.TEL.abcdef"),
                                  victim, "-1"})
                  : journalBytes("sab_len journal 2",
                                 {std::to_string(info.st_dev), std::to_string(info.st_ino),
                                  std::to_string(info.st_size), std::to_string(info.st_ctim.tv_sec),
                                  std::to_string(info.st_ctim.tv_nsec), ".WTERM.TEL.abcdef",
                                  std::to_string(kept.st_ino), victim, std::to_string(split.st_dev),
                                  ".WTERM.002.abcdef", std::to_string(split.st_ino),
                                  std::to_string(split.st_mtim.tv_sec),
                                  std::to_string(split.st_mtim.tv_nsec), "-1",
                                  std::to_string(split.st_size)});
    s.write("logs/.WTERM.TEL.sab_len", bytes);
    ASSERT_EQ(chown(s.path("logs/.WTERM.TEL.sab_len").c_str(), kNobody, kNobody), 0);
    ProgramResult r = divide(s, {"-P930301", "logs/WTERM.TEL", "out"});
    EXPECT_EQ(s.read("out/WTERM.002"), "root's split file\r\n");
    EXPECT_EQ(s.read("etc/WTERM.002"), "the user's file elsewhere\r\n");
    EXPECT_NE(r.err.find("sab_len: logs/.WTERM.TEL.sab_len "), std::string::npos) << r.err;
    EXPECT_EQ(s.read("logs/WTERM.TEL"), log) << "the split file is root's: nothing is split";
  }
}

TEST(DividerWithOthers, TakesNoJournalForALogMadeAnewWithTheSameFileNumber) {
  // A run killed after the log was replaced, before its journal went. The
  // log is made anew and gets the number the replaced log had, as ext4
  // gives a freed number again soon (other tests running beside may take it
  // first: the run is tried a few times).
  const std::string log = februaryAndMarch(2);
  for (int attempt = 0; attempt < 5; ++attempt) {
    ScratchDir s;
    s.write("logs/WTERM.TEL", log);
    struct stat before {};
    ASSERT_EQ(stat(s.path("logs/WTERM.TEL").c_str(), &before), 0);
    ChildEnd killed =
        divideDisturbed(s, {"-P930301", "logs/WTERM.TEL"}, {{"FAULT_KILL", "unlink:1"}});
    ASSERT_EQ(killed.signal, SIGKILL);
    ASSERT_TRUE(s.exists("logs/.WTERM.TEL.sab_len"));
    ASSERT_EQ(s.read("WTERM.002"), februaryOf(log));
    fs::remove(s.path("logs/WTERM.TEL"));
    bool reused = false;
    for (int i = 0; i < 200 && !reused; ++i) {
      const std::string name = "logs/new" + std::to_string(i);
      s.write(name, call(3, 2, "ANEW"));
      struct stat made {};
      ASSERT_EQ(stat(s.path(name).c_str(), &made), 0);
      reused = made.st_ino == before.st_ino;
      if (reused) fs::rename(s.path(name), s.path("logs/WTERM.TEL"));
    }
    if (!reused) continue;
    for (int i = 0; i < 200; ++i) fs::remove(s.path("logs/new" + std::to_string(i)));
    ProgramResult r = divide(s, {"-P930301", "logs/WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 0) << readable(r.out);
    EXPECT_EQ(s.read("WTERM.002"), februaryOf(log)) << "the split lines were taken back";
    EXPECT_EQ(s.read("logs/WTERM.TEL"), call(3, 2, "ANEW"));
    EXPECT_EQ(namesIn(s, "logs"), std::vector<std::string>{"WTERM.TEL"});
    return;
  }
  GTEST_SKIP() << "the file system gave no new file the old number";
}

TEST(DividerWithOthers, FailsWhenItsJournalCannotBeDeleted) {
  ScratchDir s;
  const std::string log = februaryAndMarch(2);
  s.write("WTERM.TEL", log);
  ChildEnd failed = divideDisturbed(s, {"-P930301", "WTERM.TEL"}, {{"FAULT_FAIL", "unlink:1"}});
  EXPECT_EQ(failed.exitCode, 5);
  EXPECT_EQ(failed.out, "Runtime error 5\r\n");
  EXPECT_TRUE(s.exists(".WTERM.TEL.sab_len"));
  // The next run sees that the division was done.
  ProgramResult again = divide(s, {"-P930301", "WTERM.TEL"});
  EXPECT_EQ(again.exitCode, 0) << readable(again.out);
  EXPECT_EQ(s.read("WTERM.TEL"), call(3, 1, "MARCH"));
  EXPECT_EQ(s.read("WTERM.002"), februaryOf(log));
  EXPECT_EQ(namesIn(s), (std::vector<std::string>{"WTERM.002", "WTERM.TEL"}));
}

TEST(DividerWithOthers, RemovesTheFilesOfKilledRuns) {
  // Killed while writing, three times: the next run leaves no file of theirs.
  ScratchDir s;
  const std::string log = februaryAndMarch(3000);
  s.write("logs/WTERM.TEL", log);
  s.write("out/.keep", "");
  for (const char* kill : {"write:1", "write:2", "rename:1"}) {
    ChildEnd killed =
        divideDisturbed(s, {"-P930301", "logs/WTERM.TEL", "out"}, {{"FAULT_KILL", kill}});
    ASSERT_EQ(killed.signal, SIGKILL) << kill;
  }
  ASSERT_GT(namesIn(s, "logs").size(), 1u) << "the kills left nothing";
  ProgramResult r = divide(s, {"-P930301", "logs/WTERM.TEL", "out"});
  EXPECT_EQ(r.exitCode, 0) << readable(r.out);
  EXPECT_EQ(namesIn(s, "logs"), std::vector<std::string>{"WTERM.TEL"});
  EXPECT_EQ(namesIn(s, "out"), (std::vector<std::string>{".keep", "WTERM.002"}));
  EXPECT_EQ(s.read("out/WTERM.002"), februaryOf(log));
  EXPECT_EQ(s.read("logs/WTERM.TEL"), call(3, 1, "MARCH"));
}

TEST(DividerWithOthers, PacksInAWorkDirectoryThatNoLinkPutInItsPlaceCanRedirect) {
  // The output directory is another user's (say, root's cron divides a
  // user's log into his directory): while lha runs he moves the work
  // directory away and puts a link to a victim's directory in its place.
  ScratchDir s;
  const std::string log = februaryAndMarch(5);
  s.write("WTERM.TEL", log);
  s.write("out/.keep", "");
  s.write("victim/precious", "the victim's\r\n");
  s.write("bin/lha",
          "#!/bin/sh\n"
          "if [ \"$1\" = a ]; then\n"
          "  for work in \"$OUT\"/.SABLEN93.LZH.*; do\n"
          "    mv \"$work\" \"$OUT/moved\" && ln -s \"$VICTIM\" \"$work\"\n"
          "  done\n"
          "fi\n"
          "exec /usr/bin/lha \"$@\"\n");
  fs::permissions(s.path("bin/lha"), fs::perms::owner_all);
  ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL", "out"},
                           {{"PATH", s.path("bin") + ":/usr/bin:/bin"},
                            {"OUT", s.path("out")},
                            {"VICTIM", s.path("victim")}});
  EXPECT_EQ(r.exitCode, 0) << readable(r.out);
  ASSERT_TRUE(fs::is_directory(s.path("out/moved"))) << "the work directory was not moved";
  EXPECT_TRUE(fs::is_empty(s.path("out/moved")));
  EXPECT_EQ(namesIn(s, "victim"), std::vector<std::string>{"precious"});
  EXPECT_EQ(s.read("victim/precious"), "the victim's\r\n");
  EXPECT_EQ(packedMember(s.path("out/SABLEN93.LZH"), "WTERM.002"), februaryOf(log));
  EXPECT_EQ(s.read("WTERM.TEL"), call(3, 1, "MARCH"));
}
