// Whole runs of sab_len --dry-run: what it says a division would do is what
// a division then does, and it leaves every file as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/divider_runs.h"
#include "tests/support/program_runner.h"

namespace fs = std::filesystem;

namespace {

std::string wterm(const std::string& date, const std::string& name = "NIFTY") {
  std::string line = date + "  13:25:23  [00:03:10]     30円";
  line.resize(59, ' ');
  return line + name;
}

// January and February 1994 before the cut-off of 1 March, a header and a
// note without a date on either side of the first March call, a February
// call logged late, a line longer than 255 bytes, lines ended by LF alone
// and CR alone, and bytes after a DOS end-of-file mark.
std::string sampleLog() {
  std::string log = "WTERM 通信料金記録\r\n";
  const auto day = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  for (int d = 1; d <= 31; d += 3) log += wterm("1994/01/" + day(d)) + "\r\n";
  for (int d = 1; d <= 28; d += 4) log += wterm("1994/02/" + day(d)) + "\n";
  log += wterm("1994/02/28", std::string(300, 'x')) + "\r";
  log += wterm("1994/03/01") + "\r\n";
  log += "NO CARRIER\r\n";
  log += wterm("1994/02/27", "logged late") + "\r\n";
  log += wterm("1994/03/02") + "\r\n";
  log += "\x1A" "after the mark\r\n";
  return log;
}

// Lines as the divider counts them: nothing from a 0x1A on.
std::vector<std::string> linesBeforeMark(const std::string& bytes) {
  return linesOf(bytes.substr(0, bytes.find('\x1A')));
}

// The lines and bytes of the row of the dry run's table that `label`
// begins, as "lines bytes"; "" when there is no such row.
std::string rowOf(const std::string& out, const std::string& label) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  " + label + "  ", 0) != 0) continue;
    std::istringstream fields(line.substr(label.size() + 2));
    std::string lines, bytes;
    fields >> lines >> bytes;
    return lines + " " + bytes;
  }
  return "";
}

std::string counted(const std::vector<std::string>& lines, size_t bytes) {
  return std::to_string(lines.size()) + " " + std::to_string(bytes);
}

// Every file and directory under the scratch directory: its type and mode,
// its last change of contents to the nanosecond and a file's bytes.
using Tree = std::map<std::string, std::string>;
Tree treeOf(const ScratchDir& s) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(s.dir)) {
    struct stat st {};
    EXPECT_EQ(lstat(entry.path().c_str(), &st), 0);
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) +
                       "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISREG(st.st_mode)) what += " " + s.read(fs::relative(entry.path(), s.dir).string());
    tree[fs::relative(entry.path(), s.dir).string()] = what;
  }
  struct stat top {};
  EXPECT_EQ(lstat(s.dir.c_str(), &top), 0);
  tree["."] = std::to_string(top.st_mtim.tv_sec) + "." + std::to_string(top.st_mtim.tv_nsec);
  return tree;
}

// A scratch directory with the sample log in logs/, an output directory,
// a TMP and an earlier split and archive of another month, their times set
// in the past so that any change shows.
void prepare(const ScratchDir& s) {
  s.write("logs/WTERM.TEL", sampleLog());
  s.write("out/WTERM.011", wterm("1993/12/24") + "\r\n");
  s.write("out/SABLEN93.LZH", "not read by a dry run");
  s.write("tmp/.keep", "");
  for (const char* name : {"logs/WTERM.TEL", "out/WTERM.011", "out/SABLEN93.LZH", "tmp/.keep",
                           "logs", "out", "tmp", "."}) {
    const struct timespec past[2] = {{700000000, 1}, {700000000, 2}};
    EXPECT_EQ(utimensat(AT_FDCWD, s.path(name).c_str(), past, AT_SYMLINK_NOFOLLOW), 0) << name;
  }
}

}  // namespace

// For each way to divide, the dry run's counts by month, of the undated
// lines and of what stays are what the division then writes, and the dry
// run leaves the tree as it was, byte for byte, mode and time.
TEST(DryRun, SaysWhatTheDivisionThenDoesAndTouchesNothing) {
  // The lines split off by month, from the log as the division reads it:
  // the undated header goes with them, the note after March stays.
  const std::vector<std::string> all = linesBeforeMark(sampleLog());
  std::map<std::string, std::vector<std::string>> months;
  std::vector<std::string> splitOff;
  bool metMarch = false;
  for (const std::string& line : all) {
    metMarch = metMarch || line.rfind("1994/03", 0) == 0;
    const std::string label = line.rfind("1994/01", 0) == 0   ? "1994-01"
                              : line.rfind("1994/02", 0) == 0 ? "1994-02"
                              : line.rfind("1994/", 0) != 0 && !metMarch ? "no date"
                                                                         : "";
    if (label.empty()) continue;
    months[label].push_back(line);
    splitOff.push_back(line);
  }
  ASSERT_EQ(months["no date"].size(), 1u);
  ASSERT_EQ(months["1994-02"].size(), 9u);
  const auto written = [](const std::vector<std::string>& lines) {
    size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 2;
    return counted(lines, bytes);
  };

  struct Case {
    std::vector<std::string> options;
    const char* what;
  };
  for (const Case& c : std::initializer_list<Case>{{{"-P940301"}, "split"},
                                                   {{"-P19940301", "-E"}, "dropped"},
                                                   {{"-A", "-P940301"}, "packed"}}) {
    SCOPED_TRACE(c.what);
    ScratchDir s;
    prepare(s);
    const std::map<std::string, std::string> env = {{"TMP", s.path("tmp/")}};
    std::vector<std::string> args = c.options;
    for (const char* arg : {"logs/WTERM.TEL", "out/", "--dry-run"}) args.push_back(arg);
    const Tree before = treeOf(s);
    const ProgramResult dry = divide(s, args, env);
    EXPECT_EQ(dry.exitCode, 0) << readable(dry.out) << dry.err;
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(treeOf(s), before);
    for (const auto& [label, lines] : months) {
      EXPECT_EQ(rowOf(dry.out, label), written(lines)) << label << "\n" << readable(dry.out);
    }
    if (std::string(c.what) == "split") {
      EXPECT_EQ(dry.out, crlf("sab_len --dry-run: where a division would put the lines; nothing is touched\n"
                              "\n"
                              "Log         logs/WTERM.TEL: 24 lines, 1794 bytes\n"
                              "Cut-off     1994-03-01: the lines dated before it go\n"
                              "Split file  out/WTERM.002: a new file\n"
                              "\n"
                              "                    Lines  Bytes  Go to\n"
                              "  1994-01              11    726  out/WTERM.002\n"
                              "  1994-02               9    895  out/WTERM.002\n"
                              "  no date               1     20  out/WTERM.002\n"
                              "  from the cut-off      2    132  stay in the log\n"
                              "  no date               1     12  stay in the log\n"
                              "  after 0x1A                  17  stay in the log\n"
                              "\n"
                              "  Split off            21   1641  out/WTERM.002\n"
                              "  Stay                  3    161  logs/WTERM.TEL\n"))
          << readable(dry.out);
    }

    args.pop_back();
    const ProgramResult real = divide(s, args, env);
    ASSERT_EQ(real.exitCode, 0) << readable(real.out);
    EXPECT_NE(treeOf(s), before);  // the snapshot sees what a division changes
    const std::string kept = s.read("logs/WTERM.TEL");
    EXPECT_EQ(rowOf(dry.out, "Stay"), counted(linesBeforeMark(kept), kept.size())) << readable(dry.out);
    const std::string how = c.what;
    const std::string split = how == "split"    ? s.read("out/WTERM.002")
                              : how == "packed" ? lhaMember(s.path("out/SABLEN94.LZH"), "WTERM.002")
                                                : std::string();
    if (split.empty()) {
      EXPECT_FALSE(s.exists("out/WTERM.002"));
      EXPECT_EQ(rowOf(dry.out, "Dropped"), written(splitOff)) << readable(dry.out);
    } else {
      EXPECT_EQ(linesBeforeMark(split), splitOff);
      EXPECT_EQ(rowOf(dry.out, "Split off"), counted(linesBeforeMark(split), split.size()))
          << readable(dry.out);
    }
  }
}

namespace {

double secondsNow() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Another process that holds the lock of the file at `path`, as a divider
// at work does, until it is ended.
struct LockHolder {
  pid_t pid = -1;
  explicit LockHolder(const std::string& path) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid = fork();
    if (pid == 0) {
      const int fd = open(path.c_str(), O_RDONLY);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      (void)!write(ready[1], "x", 1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1) << "no lock on " << path;
    close(ready[0]);
  }
  ~LockHolder() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

}  // namespace

// A divider at work holds the log's lock and, once it has met a line to
// split off, the split file's, for which a second real run would wait. The
// dry run waits for neither: on a locked log it says so, as a real run
// does, and on a locked split file it goes on; either way it touches nothing.
TEST(DryRun, WaitsForNoLock) {
  struct Case {
    const char* locked;
    int exitCode;
  };
  for (const Case& c : std::initializer_list<Case>{{"logs/WTERM.TEL", 33}, {"out/WTERM.002", 0}}) {
    SCOPED_TRACE(c.locked);
    ScratchDir s;
    prepare(s);
    s.write("out/WTERM.002", wterm("1994/02/01", "an earlier split") + "\r\n");
    LockHolder holder(s.path(c.locked));
    const std::vector<std::string> args = {"-P940301", "logs/WTERM.TEL", "out/"};
    const Tree before = treeOf(s);
    const double start = secondsNow();
    std::vector<std::string> dryArgs = args;
    dryArgs.push_back("--dry-run");
    const ProgramResult dry = divide(s, dryArgs);
    EXPECT_LT(secondsNow() - start, 5.0);
    EXPECT_EQ(dry.exitCode, c.exitCode) << readable(dry.out);
    EXPECT_EQ(treeOf(s), before);
    if (c.exitCode == 0) {
      EXPECT_NE(dry.out.find("Split file  out/WTERM.002: holds 77 bytes; the lines go after them"),
                std::string::npos)
          << readable(dry.out);
      EXPECT_EQ(rowOf(dry.out, "1994-01"), "11 726") << readable(dry.out);
    } else {
      const ProgramResult real = divide(s, args);
      EXPECT_EQ(real.exitCode, 33);
      EXPECT_EQ(dry.out, real.out);
      EXPECT_EQ(dry.err, real.err);
    }
  }
}

// The checks a dry run makes are a real run's, in its order: the same
// report, standard error and exit code, and nothing touched.
TEST(DryRun, EndsAsARealRunOnWhatItChecks) {
  struct Case {
    std::vector<std::string> args;  // without --dry-run
    int exitCode;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{"--pack", "-P940301", "logs/WTERM.TEL"}, 13},
           {{"-P941301", "logs/WTERM.TEL", "--help=1"}, 13},
           {{"-P941301", "logs/WTERM.TEL"}, 13},
           {{"-P940301", "logs/NONE.TEL"}, 2},
           {{"-P940301", "fifo"}, 12},
           {{"-P940301", "out/WTERM.002", "out/"}, 1},
           {{"-P940301", "logs/WTERM.TEL", "planted/"}, 150},
           {{"-P940301", "logs/WTERM.TEL", "nodir/"}, 150},
           {{"-P940301"}, 0},
           {{"-P940301", "-?", "logs/WTERM.TEL"}, 0}}) {
    std::string what;
    for (const std::string& arg : c.args) what += arg + " ";
    SCOPED_TRACE(what);
    ScratchDir s;
    prepare(s);
    s.write("out/WTERM.002", sampleLog());
    ASSERT_EQ(mkfifo(s.path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(s.path("planted").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(s.path("planted/WTERM.002").c_str(), 0600), 0);
    const Tree before = treeOf(s);
    std::vector<std::string> dryArgs = {"--dry-run"};
    dryArgs.insert(dryArgs.end(), c.args.begin(), c.args.end());
    const ProgramResult dry = divide(s, dryArgs);
    EXPECT_EQ(dry.exitCode, c.exitCode) << readable(dry.out) << dry.err;
    EXPECT_EQ(treeOf(s), before);
    const ProgramResult real = divide(s, c.args);
    EXPECT_EQ(real.exitCode, c.exitCode);
    EXPECT_EQ(readable(dry.out), readable(real.out));
    EXPECT_EQ(dry.err, real.err);
  }
}

// The table is in the output's encoding, the file names in it too: a UTF-8
// name in Shift-JIS output into a file, and in UTF-8 output with LF.
TEST(DryRun, WritesNamesInTheOutputsEncoding) {
  ScratchDir s;
  const std::string utf8Dir = "\xE8\xA8\x98\xE9\x8C\xB2";  // 記録 in UTF-8
  s.write(utf8Dir + "/WTERM.TEL", sampleLog());
  const std::vector<std::string> args = {"--dry-run", "-P940301", utf8Dir + "/WTERM.TEL"};
  const ProgramResult sjis = divide(s, args);
  EXPECT_EQ(sjis.exitCode, 0);
  EXPECT_NE(sjis.out.find("\r\nLog         記録/WTERM.TEL: 24 lines, 1794 bytes\r\n"),
            std::string::npos)
      << readable(sjis.out);
  const ProgramResult utf8 = divide(s, args, {{"YRN_ENCODING", "utf-8"}});
  EXPECT_EQ(utf8.exitCode, 0);
  EXPECT_EQ(utf8.out, utf8Output(sjis.out));
  EXPECT_NE(utf8.out.find("\nLog         " + utf8Dir + "/WTERM.TEL: 24 lines"), std::string::npos)
      << utf8.out;
}
