// The divider under failing system calls, killed before any of them, and
// beside another divider or a terminal program that appends to the log.
// Whatever happens, once the divider has been run again, every line of the
// log is exactly once in the log, the split file or the archive, and so is
// every line that an earlier split left there.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/divider_runs.h"
#include "tests/support/program_runner.h"

namespace fs = std::filesystem;

namespace {

// February and March 1994 in WTERM.TEL columns, each line different: a
// header, the old month, the new one with modem noise in it, and one old
// call logged late, so that every way a line can go is taken. `days` of
// each month, `calls` a day.
std::string feeLog(int days, int calls) {
  std::string log = "WTERM 通信料金記録\r\n";
  char line[128];
  int serial = 0;
  for (int month : {2, 3}) {
    for (int day = 1; day <= days; ++day) {
      for (int call = 0; call < calls; ++call, ++serial) {
        std::snprintf(line, sizeof line,
                      "1994/%02d/%02d  %02d:%02d:%02d  [00:%02d:%02d]    %3d円  03-5471-5806    %s\r\n",
                      month, day, call % 24, call, serial % 60, call % 60, serial % 60,
                      10 + call, month == 2 ? "NIFTY-Serve" : "PC-VAN");
        log += line;
      }
      if (month == 3 && day == days / 2) log += "NO CARRIER\r\n";
    }
  }
  log += "1994/02/28  23:59:59  [00:00:01]     10円  03-5471-5806    NIFTY-Serve\r\n";
  return log;
}

// Long enough that each output file takes several writes.
const std::string kBigLog = feeLog(24, 50);
// With the archiver, whose every run takes a while, a smaller one.
const std::string kSmallLog = feeLog(3, 4);

const std::string kEarlierSplit =
    "1994/02/01  00:00:00  [00:01:00]     10円  03-5471-5806    earlier run\r\n";
const std::string kEarlierPacked =
    "1994/02/01  00:00:00  [00:01:00]     10円  03-5471-5806    packed before\r\n";

constexpr fs::perms kLogMode = fs::perms::owner_read | fs::perms::owner_write |
                               fs::perms::group_read;

// One setting of the test: the log, whether the split part is packed, and
// whether a file over 64 KB that is no journal stands at the journal's name.
struct Setting {
  const std::string* log;
  bool pack;
  bool largeJournal = false;
};

std::vector<std::string> argumentsOf(const Setting& setting) {
  std::vector<std::string> args = {YRN_BIN_DIR "/sab_len", "-P940301", "logs/WTERM.TEL",
                                   "out/"};
  if (setting.pack) args.insert(args.begin() + 1, "-A");
  return args;
}

// The split file: in TMP with -A, else in the output directory.
std::string splitOf(const Setting& setting) {
  return setting.pack ? "tmp/WTERM.002" : "out/WTERM.002";
}

struct Outcome {
  bool killed = false;
  bool stopped = false;
  int exitCode = -1;
  std::string out;
  long maxResidentKb = 0;  // the most memory the run held at once
};

// A run of sab_len in `dir`, the fault library preloaded with `faults`; the
// run leads a process group of its own, so that a kill takes the archiver
// with it.
struct Started {
  pid_t pid = -1;
  int output = -1;
};

// `user`, when not -1, is the user the run is started as.
Started start(const ScratchDir& dir, const Setting& setting,
              const std::map<std::string, std::string>& faults, int user = -1) {
  std::vector<std::string> env = {
      "PATH=/usr/bin:/bin", "TZ=UTC", "TMP=" + dir.path("tmp/"),
      "LD_PRELOAD=" FAULT_SHIM_PATH,
      // The library comes before the sanitizer runtime; a killed run leaks.
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  // The divider's own calls count, unless the faults say whose.
  if (!faults.count("FAULT_PROGRAM")) env.push_back("FAULT_PROGRAM=sab_len");
  for (const auto& [name, value] : faults) env.push_back(name + "=" + value);
  std::vector<std::string> args = argumentsOf(setting);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    if (chdir(dir.dir.c_str()) != 0) _exit(127);
    if (user != -1 && (setgid(user) != 0 || setuid(user) != 0)) _exit(127);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  ::close(pipeFds[1]);
  return {child, pipeFds[0]};
}

// Waits for the run to end, or to stop (FAULT_STOP).
Outcome wait(Started& run) {
  Outcome result;
  int status = 0;
  struct rusage usage {};
  wait4(run.pid, &status, WUNTRACED, &usage);
  result.maxResidentKb = usage.ru_maxrss;
  if (WIFSTOPPED(status)) {
    result.stopped = true;
    return result;
  }
  char block[4096];
  ssize_t n;
  while ((n = read(run.output, block, sizeof block)) > 0) result.out.append(block, n);
  ::close(run.output);
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // An archiver killed with the run may take a moment to go; what it does
  // until then belongs to the killed run.
  for (int i = 0; i < 1000 && ::kill(-run.pid, 0) == 0; ++i) usleep(10 * 1000);
  return result;
}

Outcome divide(const ScratchDir& dir, const Setting& setting,
               const std::map<std::string, std::string>& faults = {}, int user = -1) {
  Started run = start(dir, setting, faults, user);
  return wait(run);
}

// An archive of the one member WTERM.002 holding kEarlierPacked, made once.
const std::string& earlierArchive() {
  static const std::string bytes = [] {
    ScratchDir made;
    made.write("WTERM.002", kEarlierPacked);
    std::string command = "cd '" + made.dir + "' && lha a '" + made.path("A.LZH") +
                          "' WTERM.002 >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? made.read("A.LZH") : std::string();
  }();
  return bytes;
}

void prepare(const ScratchDir& dir, const Setting& setting) {
  dir.write("logs/WTERM.TEL", *setting.log);
  dir.write(splitOf(setting), kEarlierSplit);
  dir.write("tmp/.keep", "");
  dir.write("out/.keep", "");
  if (setting.pack) dir.write("out/SABLEN94.LZH", earlierArchive());
  if (setting.largeJournal) dir.write("logs/.WTERM.TEL.sab_len", std::string(100 << 10, '\x1A'));
  for (const char* file : {"logs/WTERM.TEL", "out/WTERM.002", "tmp/WTERM.002",
                           "out/SABLEN94.LZH", "logs/.WTERM.TEL.sab_len"}) {
    if (dir.exists(file)) fs::permissions(dir.path(file), kLogMode);
  }
}

std::string command(const std::string& text) {
  std::string out;
  FILE* p = popen(text.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

// The lines of the archive's member WTERM.002 (lha prints a header of
// three lines before them).
std::vector<std::string> packedLines(const ScratchDir& dir) {
  if (!dir.exists("out/SABLEN94.LZH")) return {};
  const std::string header = "::::::::\nWTERM.002\n::::::::\n";
  std::string printed;
  // The archiver, a Java program, now and then fails to start on a machine
  // busy with many of them; it is asked again.
  for (int attempt = 0; attempt < 5 && printed.rfind(header, 0) != 0; ++attempt) {
    printed = command("lha pq '" + dir.path("out/SABLEN94.LZH") + "' WTERM.002 2>&1");
  }
  if (printed.rfind(header, 0) != 0) return {"<no member WTERM.002: " + printed + ">"};
  return linesOf(printed.substr(header.size()));
}

// Every line of the log and of the earlier split (and packing) exactly once
// in the log, the split file and the archive together, and no other line.
void expectEveryLineOnce(const ScratchDir& dir, const Setting& setting, const std::string& what) {
  SCOPED_TRACE(what);
  std::map<std::string, int> count;
  auto add = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ++count[line];
  };
  for (const std::string& file : {std::string("logs/WTERM.TEL"), splitOf(setting)}) {
    if (dir.exists(file)) add(linesOf(dir.read(file)));
  }
  add(packedLines(dir));
  std::vector<std::string> want = linesOf(*setting.log);
  want.push_back(linesOf(kEarlierSplit)[0]);
  if (setting.pack) want.push_back(linesOf(kEarlierPacked)[0]);
  int wrong = 0;
  for (const std::string& line : want) {
    if (count[line] != 1 && ++wrong <= 3) {
      ADD_FAILURE() << count[line] << " times: " << readable(line);
    }
    count.erase(line);
  }
  for (const auto& [line, n] : count) {
    if (++wrong <= 3) ADD_FAILURE() << "not a line of the log: " << readable(line);
  }
  EXPECT_EQ(wrong, 0);
}

// Every file of the tree but the test's own has the log's permission bits.
void expectTheLogsPermissions(const ScratchDir& dir, const std::string& what) {
  for (const auto& entry : fs::recursive_directory_iterator(dir.dir)) {
    if (!entry.is_regular_file() || entry.path().filename() == "ops.log" ||
        entry.path().filename() == ".keep") {
      continue;
    }
    EXPECT_EQ(entry.status().permissions(), kLogMode) << what << ": " << entry.path();
  }
}

// The calls of an undisturbed run, in order.
std::vector<std::string> callsOfARun(const Setting& setting) {
  ScratchDir dir;
  prepare(dir, setting);
  Outcome run = divide(dir, setting, {{"FAULT_LOG", dir.path("ops.log")}});
  EXPECT_EQ(run.exitCode, 0) << readable(run.out);
  expectEveryLineOnce(dir, setting, "no fault");
  EXPECT_TRUE(linesOf(dir.read("logs/WTERM.TEL"))[0].rfind("1994/03/01", 0) == 0);
  return linesOf(dir.exists("ops.log") ? dir.read("ops.log") : "");
}

// What runs leave only while they run: the files of the new log and of the
// new split file, and the directories lha works in (a dot, the name, a dot
// and six letters or digits).
std::vector<std::string> leftovers(const ScratchDir& dir) {
  const auto isLeftover = [](const std::string& name) {
    for (const std::string prefix : {".WTERM.TEL.", ".WTERM.002.", ".SABLEN94.LZH."}) {
      const auto letterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)); };
      if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 &&
          std::all_of(name.begin() + prefix.size(), name.end(), letterOrDigit)) {
        return true;
      }
    }
    return false;
  };
  std::vector<std::string> found;
  for (const char* sub : {"logs", "tmp", "out"}) {
    for (const auto& entry : fs::directory_iterator(dir.path(sub))) {
      const std::string name = entry.path().filename().string();
      if (isLeftover(name)) found.push_back(std::string(sub) + "/" + name);
    }
  }
  return found;
}

// A run disturbed by `faults`, then one without: every line is there once.
// `calls` is the number of calls of an undisturbed run.
void disturbAndRunAgain(const Setting& setting, const std::map<std::string, std::string>& faults,
                        size_t calls, const std::string& what) {
  ScratchDir dir;
  prepare(dir, setting);
  Outcome run = divide(dir, setting, faults);
  if (auto kill = faults.find("FAULT_KILL"); kill != faults.end()) {
    EXPECT_EQ(run.killed, std::stoul(kill->second) <= calls) << what;
  }
  expectTheLogsPermissions(dir, what);
  Outcome again = divide(dir, setting);
  EXPECT_EQ(again.exitCode, 0) << what << ", run again:\n" << readable(again.out);
  expectEveryLineOnce(dir, setting, what + "\n" + readable(run.out));
  EXPECT_FALSE(dir.exists("logs/.WTERM.TEL.sab_len")) << what << ": the journal stayed";
  EXPECT_FALSE(dir.exists("out/SABLEN94.bak")) << what;
  // What a killed run left goes with the run after it; only a failure to
  // delete leaves something (and nothing is packed twice).
  if (faults.count("FAULT_KILL")) {
    EXPECT_EQ(leftovers(dir), std::vector<std::string>{}) << what;
  }
}

const Setting kPlain{&kBigLog, false};
const Setting kPacked{&kSmallLog, true};
// A month over 64 KB packed, beside a journal over 64 KB.
const Setting kPackedLarge{&kBigLog, true, true};
const Setting* const kSettings[] = {&kPlain, &kPacked, &kPackedLarge};
// A log of several of the divider's read blocks of 1 MB.
const std::string kLogOfBlocks = [] {
  std::string log;
  while (log.size() < 3'500'000) log += kBigLog;
  return log;
}();

// The calls of a run are shared out among several tests, which CTest runs
// side by side: call n goes to the test n % kShares.
constexpr int kShares = 6;

enum class Fault { Kill, Fail };

// The fault, the setting (an index of kSettings), the share.
class EveryCall : public ::testing::TestWithParam<std::tuple<Fault, int, int>> {};

// The run killed before each of its calls (and after the last), or each
// call made to fail, and then run again.
TEST_P(EveryCall, DisturbedAndRunAgainKeepsEveryLineOnce) {
  const auto [fault, settingIndex, share] = GetParam();
  const Setting& setting = *kSettings[settingIndex];
  const bool pack = setting.pack;
  std::vector<std::string> calls = callsOfARun(setting);
  ASSERT_GT(calls.size(), 20u) << "the fault library saw too few calls";
  // Up to the archiver's first run, a run with -A makes the calls of one
  // without, which fail in the test without -A; from there on they fail here.
  size_t firstToFail = 1;
  if (pack) {
    firstToFail = std::find(calls.begin(), calls.end(), "spawn") - calls.begin() + 1;
    ASSERT_LE(firstToFail, calls.size()) << "the archiver never ran";
  }
  std::map<std::string, int> seen;  // calls of each kind so far
  for (size_t n = 1; n <= calls.size() + 1; ++n) {
    const std::string kind = n <= calls.size() ? calls[n - 1] : "none: the run ends";
    const int nth = ++seen[kind];
    if (static_cast<int>(n % kShares) != share) continue;
    if (fault == Fault::Kill) {
      disturbAndRunAgain(setting, {{"FAULT_KILL", std::to_string(n)}}, calls.size(),
                         "killed before call " + std::to_string(n) + " (" + kind + ")");
    } else if (n <= calls.size() && n >= firstToFail) {
      const std::string failing = kind + ":" + std::to_string(nth);
      disturbAndRunAgain(setting, {{"FAULT_FAIL", failing}}, calls.size(),
                         "failing call " + std::to_string(n) + " (" + failing + ")");
    }
    if (HasFailure()) break;  // one report is enough
  }
}

std::string nameOfEveryCall(const ::testing::TestParamInfo<EveryCall::ParamType>& info) {
  static const char* const kSettingNames[] = {"", "WithArchive", "WithArchiveOver64K"};
  return std::string(std::get<0>(info.param) == Fault::Kill ? "Killed" : "Failing") +
         kSettingNames[std::get<1>(info.param)] + "Share" + std::to_string(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Divider, EveryCall,
                         ::testing::Combine(::testing::Values(Fault::Kill, Fault::Fail),
                                            ::testing::Values(0, 1), ::testing::Range(0, kShares)),
                         nameOfEveryCall);
INSTANTIATE_TEST_SUITE_P(DividerOver64K, EveryCall,
                         ::testing::Combine(::testing::Values(Fault::Kill), ::testing::Values(2),
                                            ::testing::Range(0, kShares)),
                         nameOfEveryCall);

// A log that cannot be read to its end is not divided: what the run wrote is
// taken back, as after a failed write, and the read error is reported.
TEST(DividerFaults, AReadErrorInTheMiddleUndoesTheDivide) {
  const Setting blocks{&kLogOfBlocks, false};
  for (const char* fault : {"read:2", "read:4"}) {
    ScratchDir dir;
    prepare(dir, blocks);
    Outcome run = divide(dir, blocks, {{"FAULT_FAIL", fault}});
    SCOPED_TRACE(std::string(fault) + "\n" + readable(run.out));
    EXPECT_EQ(run.exitCode, 100);
    EXPECT_NE(run.out.find("ディスク読み込みの際にエラーが発生しました。"), std::string::npos);
    EXPECT_EQ(dir.read("logs/WTERM.TEL"), kLogOfBlocks);
    EXPECT_EQ(dir.read("out/WTERM.002"), kEarlierSplit);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("logs")), fs::directory_iterator()),
              1) << "a file is left beside the log";
  }
}

// The position of the first call of `kind` after `after`, from 1.
size_t callAt(const std::vector<std::string>& calls, const std::string& kind, size_t after = 0) {
  for (size_t n = after + 1; n <= calls.size(); ++n) {
    if (calls[n - 1] == kind) return n;
  }
  return 0;
}

std::map<std::string, std::string> filesOf(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir.dir)) {
    if (entry.is_regular_file()) {
      files[entry.path().string()] = dir.read(fs::relative(entry.path(), dir.dir).string());
    }
  }
  return files;
}

// The run killed inside the archiver, with it, as a power cut would: before
// the archiver moves the archive's copy aside and before each of its writes,
// then run again. These are counted in the archiver's own calls, with the
// Java runtime's performance file off, whose locks and writes vary with the
// other Java programs on the machine.
TEST(DividerFaults, KilledInsideTheArchiverAndRunAgainKeepsEveryLineOnce) {
  int kills = 0;
  for (const std::string kind : {"rename", "write"}) {
    for (int n = 1; n < 100; ++n) {
      const std::string at = kind + ":" + std::to_string(n);
      ScratchDir dir;
      prepare(dir, kPacked);
      Outcome run = divide(dir, kPacked,
                           {{"FAULT_PROGRAM", "java"},  // the archiver lha runs Java
                            {"JAVA_TOOL_OPTIONS", "-XX:-UsePerfData"},
                            {"FAULT_KILL", at}});
      if (!run.killed) break;  // the archiver makes no more such calls
      ++kills;
      const std::string what = "killed in the archiver before " + at;
      Outcome again = divide(dir, kPacked);
      EXPECT_EQ(again.exitCode, 0) << what << ", run again:\n" << readable(again.out);
      expectEveryLineOnce(dir, kPacked, what + "\n" + readable(run.out));
      EXPECT_EQ(leftovers(dir), std::vector<std::string>{}) << what;
      if (HasFailure()) return;
    }
  }
  EXPECT_GE(kills, 2) << "the archiver was hardly ever killed";
}

// A run stopped after the archiver's last run, on the way to the copy
// taking the archive's place and the split file's deletion, then run again
// where the archiver cannot run (a full disk, a PATH without lha). Once the
// archive holds the split file, the split file goes and every line is there
// once; before, the split file stays as the stop left it, to be packed.
TEST(DividerFaults, AStopAfterTheArchiverNeedsNoArchiverToFinish) {
  const std::vector<std::string> calls = callsOfARun(kPacked);
  const size_t lastSpawn = calls.rend() - std::find(calls.rbegin(), calls.rend(), "spawn");
  ASSERT_GT(lastSpawn, 0u);
  for (size_t n = lastSpawn + 1; n <= calls.size(); ++n) {
    const std::string what = "killed before call " + std::to_string(n) + " (" + calls[n - 1] + ")";
    ScratchDir dir;
    prepare(dir, kPacked);
    ASSERT_TRUE(divide(dir, kPacked, {{"FAULT_KILL", std::to_string(n)}}).killed) << what;
    const bool replaced = dir.read("out/SABLEN94.LZH") != earlierArchive();
    const std::string split = dir.read(splitOf(kPacked));
    Outcome again = divide(dir, kPacked, {{"FAULT_FAIL", "spawn:1"}});
    EXPECT_EQ(again.exitCode, 0) << what << ", run again:\n" << readable(again.out);
    if (replaced) {
      expectEveryLineOnce(dir, kPacked, what);
      EXPECT_FALSE(dir.exists(splitOf(kPacked))) << what;
    } else {
      EXPECT_EQ(dir.read(splitOf(kPacked)), split) << what;
      EXPECT_EQ(dir.read("out/SABLEN94.LZH"), earlierArchive()) << what;
    }
    EXPECT_EQ(leftovers(dir), std::vector<std::string>{}) << what;
  }
}

// A second divider on a log that is being divided says so and touches
// nothing, wherever the first one stands: still reading, about to replace
// the log, or just after.
TEST(DividerFaults, ASecondDividerOnTheLogTouchesNothing) {
  const std::vector<std::string> calls = callsOfARun(kPlain);
  const size_t rename = callAt(calls, "rename");
  ASSERT_GT(rename, 0u);
  for (size_t stopAt : {callAt(calls, "read") + 1, rename, rename + 1}) {
    SCOPED_TRACE("the first stopped before call " + std::to_string(stopAt));
    ScratchDir dir;
    prepare(dir, kPlain);
    Started first = start(dir, kPlain, {{"FAULT_STOP", std::to_string(stopAt)}});
    ASSERT_TRUE(wait(first).stopped);
    const auto before = filesOf(dir);

    ProgramRun second;
    second.program = "sab_len";
    second.args = {"-P940301", "logs/WTERM.TEL", "out/"};
    second.workDir = dir.dir;
    second.env = {{"TMP", dir.path("tmp/")}};
    ProgramResult r = runProgram(second);
    EXPECT_EQ(r.exitCode, 33);
    EXPECT_EQ(r.out, "\r\n入力された料金fileは、他の SAB_LEN が分割中です。\r\n"
                     "分割が終わってから再度起動してください。\r\n\r\n"
                     "入力file : logs/WTERM.TEL\r\n\r\n"
                     "                                       Parvox file divider SAB_LEN v.1.08\r\n\r\n")
        << readable(r.out);
    EXPECT_EQ(filesOf(dir), before);

    kill(first.pid, SIGCONT);
    Outcome ended = wait(first);
    EXPECT_EQ(ended.exitCode, 0) << readable(ended.out);
    expectEveryLineOnce(dir, kPlain, "after both");
  }
}

// A run stopped before call `stopAt`, `bytes` appended to its log as a
// terminal program appends them (opening the log anew), then let go on.
Outcome appendWhileStopped(const ScratchDir& dir, const Setting& setting, size_t stopAt,
                           const std::string& bytes) {
  Started run = start(dir, setting, {{"FAULT_STOP", std::to_string(stopAt)}});
  EXPECT_TRUE(wait(run).stopped);
  std::FILE* log = std::fopen(dir.path("logs/WTERM.TEL").c_str(), "ab");
  std::fputs(bytes.c_str(), log);
  std::fclose(log);
  kill(run.pid, SIGCONT);
  return wait(run);
}

// Lines that the terminal program appends while the divider runs stay in
// the log: appended while it reads, or just before it replaces the log. The
// last one, whose end has not come, stays open, as the program left it.
TEST(DividerFaults, LinesAppendedMeanwhileAreKept) {
  const std::vector<std::string> calls = callsOfARun(kPlain);
  const std::string appended =
      "1994/03/25  10:00:00  [00:01:00]     10円  03-3452-8800    appended\r\n"
      "1994/03/25  11:00:00  [00:01:00]     10円  03-3452-8800    appended too";
  for (size_t stopAt : {callAt(calls, "read") + 1, callAt(calls, "rename")}) {
    SCOPED_TRACE("stopped before call " + std::to_string(stopAt));
    ScratchDir dir;
    prepare(dir, kPlain);
    Outcome ended = appendWhileStopped(dir, kPlain, stopAt, appended);
    EXPECT_EQ(ended.exitCode, 0) << readable(ended.out);
    const std::string kept = dir.read("logs/WTERM.TEL");
    EXPECT_EQ(kept.substr(kept.size() - appended.size()), appended) << "not kept, or not whole";
  }
}

// A terminal program that keeps its log open (one O_APPEND descriptor)
// writes into the file the divider replaced: what it wrote there until the
// divider's end is carried into the log, also while the archiver runs.
TEST(DividerFaults, AWriterThatKeepsTheLogOpenLosesNoLineWrittenMeanwhile) {
  const std::vector<std::string> calls = callsOfARun(kPacked);
  const std::string line = "1994/03/25  10:00:00  [00:01:00]     10円  03-3452-8800    kept open\r\n";
  const size_t rename = callAt(calls, "rename");
  for (size_t stopAt : {rename, rename + 1, callAt(calls, "spawn")}) {
    SCOPED_TRACE("stopped before call " + std::to_string(stopAt) + " (" + calls[stopAt - 1] + ")");
    ScratchDir dir;
    prepare(dir, kPacked);
    const int log = ::open(dir.path("logs/WTERM.TEL").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(log, 0);
    Started run = start(dir, kPacked, {{"FAULT_STOP", std::to_string(stopAt)}});
    ASSERT_TRUE(wait(run).stopped);
    ASSERT_EQ(::write(log, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    ::close(log);
    kill(run.pid, SIGCONT);
    Outcome ended = wait(run);
    EXPECT_EQ(ended.exitCode, 0) << readable(ended.out);
    const std::string kept = dir.read("logs/WTERM.TEL");
    EXPECT_EQ(kept.substr(kept.size() - line.size()), line) << "lost";
    EXPECT_EQ(kept.find(line), kept.size() - line.size()) << "twice";
  }
}

// A call that its terminal program writes in two writes, the second while
// the divider runs, is one line in the log, not two halves.
TEST(DividerFaults, ACallWrittenInTwoWritesStaysWhole) {
  const std::vector<std::string> calls = callsOfARun(kPlain);
  const std::string first = "1994/03/25  10:00:00  [00:01:00]  ";
  const std::string rest = "   10円  03-3452-8800    in two\r\n";
  for (size_t stopAt : {callAt(calls, "read") + 1, callAt(calls, "rename")}) {
    SCOPED_TRACE("the rest written before call " + std::to_string(stopAt));
    ScratchDir dir;
    const std::string log = kBigLog + first;
    const Setting setting{&log, false};
    prepare(dir, setting);
    Outcome ended = appendWhileStopped(dir, setting, stopAt, rest);
    EXPECT_EQ(ended.exitCode, 0) << readable(ended.out);
    const std::string kept = dir.read("logs/WTERM.TEL");
    EXPECT_EQ(kept.substr(kept.size() - first.size() - rest.size()), first + rest);
  }
}

// A line without an end, 64 MB long, passes through in pieces: the run
// holds no more memory than for a small log. It stays without its end.
TEST(DividerFaults, ALongLineWithoutAnEndPassesInBoundedMemory) {
  const std::string old = "1994/02/10  10:00:00  [00:01:00]     10円  03-5471-5806    NIFTY\r\n";
  const std::string head = "1994/03/10  10:00:00  [00:01:00]     10円  03-5471-5806    ";
  const std::string small = old + head + "PC-VAN";
  const std::string huge = old + head + std::string(64 << 20, 'x');
  long resident[2] = {0, 0};
  int i = 0;
  for (const std::string* log : {&small, &huge}) {
    ScratchDir dir;
    const Setting setting{log, false};
    prepare(dir, setting);
    Outcome run = divide(dir, setting);
    EXPECT_EQ(run.exitCode, 0) << readable(run.out);
    EXPECT_EQ(dir.read("logs/WTERM.TEL"), log->substr(old.size()));
    EXPECT_EQ(dir.read("out/WTERM.002"), kEarlierSplit + old);
    resident[i++] = run.maxResidentKb;
  }
  EXPECT_LT(resident[1] - resident[0], 16 * 1024) << resident[0] << " KB, then " << resident[1];
}

// An output directory the user may not write to gives the write-protect
// report. As root, whom no permission stops, the run is made as nobody.
TEST(DividerFaults, AWriteProtectedOutputDirectoryIsReported) {
  ScratchDir dir;
  prepare(dir, kPlain);
  fs::remove(dir.path("out/WTERM.002"));
  const int user = geteuid() == 0 ? 65534 : -1;
  if (user != -1) {
    for (const auto& entry : fs::recursive_directory_iterator(dir.dir)) {
      ASSERT_EQ(lchown(entry.path().c_str(), user, user), 0);
    }
    ASSERT_EQ(chown(dir.dir.c_str(), user, user), 0);
  }
  fs::permissions(dir.path("out"), fs::perms::owner_read | fs::perms::owner_exec);
  Outcome run = divide(dir, kPlain, {}, user);
  EXPECT_EQ(run.exitCode, 150);
  EXPECT_EQ(run.out, "\r\n出力先ディスクが書き込み禁止になっています。\r\n\r\n"
                     "指定出力先 : out/WTERM.002\r\n\r\n"
                     "                                       Parvox file divider SAB_LEN v.1.08\r\n\r\n")
      << readable(run.out);
  EXPECT_EQ(dir.read("logs/WTERM.TEL"), kBigLog);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("logs")), fs::directory_iterator()), 1);
  fs::permissions(dir.path("out"), fs::perms::owner_all);
}

// A full disk gives the output-space report wherever it strikes first, and
// the log stays as it was.
TEST(DividerFaults, AFullDiskIsReportedAndTheLogKept) {
  for (const char* fault : {"write:1", "write:2", "write:3"}) {
    ScratchDir dir;
    prepare(dir, kPlain);
    Outcome run = divide(dir, kPlain, {{"FAULT_FAIL", fault}});
    SCOPED_TRACE(std::string(fault) + "\n" + readable(run.out));
    EXPECT_EQ(run.exitCode, 101);
    EXPECT_EQ(run.out.rfind("\r\n出力先ディレクトリの空き容量が足りません。\r\n", 0), 0u);
    EXPECT_EQ(dir.read("logs/WTERM.TEL"), kBigLog);
    EXPECT_EQ(dir.read("out/WTERM.002"), kEarlierSplit);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("logs")), fs::directory_iterator()), 1);
  }
}

}  // namespace
