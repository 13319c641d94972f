// The divider under failing file operations: every write, flush, close,
// rename, delete and truncation of a split made to fail in turn, and the
// process killed before each of them. Whatever happens, every line of the
// log must still be in the log, in the split file, or in the leftover file
// that the report names; the lines an earlier split left in the split file
// must stay there.
#include <gtest/gtest.h>

#include <csignal>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

constexpr const char* kKinds[] = {"read",   "write",  "close",
                                  "fsync",  "rename", "unlink", "truncate"};

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end;
    if (start < bytes.size() && bytes[start] == '\r') ++start;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

// February and March 1994 in WTERM.TEL columns, each line different: a
// header, the old month, the new one with modem noise in it, and one old
// call logged late, so that every way a line can go is taken. Long enough
// that each output file takes several writes.
std::string feeLog() {
  std::string log = "WTERM 通信料金記録\r\n";
  char line[128];
  int serial = 0;
  for (int day = 1; day <= 28; ++day) {
    for (int call = 0; call < 50; ++call, ++serial) {
      std::snprintf(line, sizeof line,
                    "1994/02/%02d  %02d:%02d:%02d  [00:%02d:%02d]    %3d円  03-5471-5806    NIFTY-Serve\r\n",
                    day, call % 24, call, serial % 60, call % 60, serial % 60, 10 + call);
      log += line;
    }
  }
  for (int day = 1; day <= 20; ++day) {
    for (int call = 0; call < 50; ++call, ++serial) {
      std::snprintf(line, sizeof line,
                    "1994/03/%02d  %02d:%02d:%02d  [00:%02d:%02d]    %3d円  03-3452-8800    PC-VAN\r\n",
                    day, call % 24, call, serial % 60, call % 60, serial % 60, 10 + call);
      log += line;
    }
    if (day == 10) log += "NO CARRIER\r\n";
  }
  log += "1994/02/28  23:59:59  [00:00:01]     10円  03-5471-5806    NIFTY-Serve\r\n";
  return log;
}

const std::string kEarlierSplit =
    "1994/02/01  00:00:00  [00:01:00]     10円  03-5471-5806    earlier run\r\n";

struct Outcome {
  bool killed = false;
  int exitCode = -1;
  std::string out;
};

// Runs sab_len in `dir` with the fault library preloaded and `faults` set.
Outcome divide(const ScratchDir& dir, const std::map<std::string, std::string>& faults) {
  std::vector<std::string> env = {
      "PATH=/usr/bin:/bin", "TZ=UTC", "TMP=" + dir.path("tmp/"),
      "LD_PRELOAD=" FAULT_SHIM_PATH,
      // The library comes before the sanitizer runtime; a killed run leaks.
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  for (const auto& [name, value] : faults) env.push_back(name + "=" + value);
  const ChildEnd end = runChildProcess(
      {{YRN_BIN_DIR "/sab_len", "-P940301", "logs/WTERM.TEL", "out/"}, env, dir.dir, ""});
  Outcome result;
  result.out = end.out;
  result.killed = end.signal == SIGKILL;
  result.exitCode = end.exitCode;
  return result;
}

void prepare(const ScratchDir& dir) {
  dir.write("logs/WTERM.TEL", feeLog());
  dir.write("out/WTERM.002", kEarlierSplit);
  dir.write("tmp/.keep", "");
}

std::set<std::string> linesIn(const ScratchDir& dir, const std::string& relative) {
  if (!dir.exists(relative)) return {};
  std::vector<std::string> lines = linesOf(dir.read(relative));
  return {lines.begin(), lines.end()};
}

// The checks after one run; `what` names the fault for the failure output.
void expectNoLineLost(const ScratchDir& dir, const Outcome& run, const std::string& what) {
  SCOPED_TRACE(what + "\n" + readable(run.out));
  std::set<std::string> kept = linesIn(dir, "logs/WTERM.TEL");
  std::set<std::string> split = linesIn(dir, "out/WTERM.002");
  EXPECT_TRUE(split.count(linesOf(kEarlierSplit)[0])) << "the earlier split is gone";

  std::vector<std::string> missing;
  for (const std::string& line : linesOf(feeLog())) {
    if (!kept.count(line) && !split.count(line)) missing.push_back(line);
  }
  if (missing.empty()) return;
  EXPECT_FALSE(!run.killed && run.exitCode == 0) << "lines missing after a run that succeeded";

  for (const char* leftover : {"tmp/YRN_DIV.TMP", "logs/YRN_DIV.TMP"}) {
    std::set<std::string> held = linesIn(dir, leftover);
    bool holdsAll = !held.empty();
    for (const std::string& line : missing) holdsAll = holdsAll && held.count(line);
    if (!holdsAll) continue;
    // A killed run could say nothing; any other names the file it left.
    if (!run.killed) {
      EXPECT_NE(run.out.find(std::string(leftover).substr(std::string(leftover).find('/'))),
                std::string::npos)
          << "the report does not name " << leftover;
    }
    return;
  }
  ADD_FAILURE() << missing.size() << " lines lost, the first: " << missing.front();
}

// The operations of an undisturbed run, in order.
std::vector<std::string> operationsOfARun(const std::map<std::string, std::string>& base) {
  ScratchDir dir;
  prepare(dir);
  std::map<std::string, std::string> faults = base;
  faults["FAULT_LOG"] = dir.path("ops.log");
  Outcome run = divide(dir, faults);
  EXPECT_EQ(run.exitCode, 0) << readable(run.out);
  std::vector<std::string> ops = linesOf(dir.exists("ops.log") ? dir.read("ops.log") : "");
  std::set<std::string> kept = linesIn(dir, "logs/WTERM.TEL");
  EXPECT_TRUE(kept.count("NO CARRIER"));
  EXPECT_FALSE(kept.count(linesOf(feeLog())[1]));  // the first February call went
  expectNoLineLost(dir, run, "no fault");
  return ops;
}

void failEachOperation(const std::map<std::string, std::string>& base) {
  std::vector<std::string> ops = operationsOfARun(base);
  ASSERT_FALSE(ops.empty()) << "the fault library saw no operation";
  std::map<std::string, int> perKind;
  for (const std::string& op : ops) ++perKind[op];
  EXPECT_GE(perKind["write"], 2);
  EXPECT_GE(perKind["rename"], 1);

  for (const char* kind : kKinds) {
    for (int n = 1; n <= perKind[kind]; ++n) {
      ScratchDir dir;
      prepare(dir);
      std::map<std::string, std::string> faults = base;
      faults["FAULT_FAIL"] = std::string(kind) + ":" + std::to_string(n);
      Outcome run = divide(dir, faults);
      expectNoLineLost(dir, run, "failing " + faults["FAULT_FAIL"]);
    }
  }
  for (size_t n = 1; n <= ops.size(); ++n) {
    ScratchDir dir;
    prepare(dir);
    std::map<std::string, std::string> faults = base;
    faults["FAULT_KILL"] = std::to_string(n);
    Outcome run = divide(dir, faults);
    EXPECT_TRUE(run.killed) << "no kill before operation " << n;
    expectNoLineLost(dir, run, "killed before operation " + std::to_string(n) + " (" +
                                   ops[n - 1] + ")");
  }
}

TEST(DividerFaults, NoLineIsLostWhateverFails) { failEachOperation({}); }

// A log that cannot be read to its end is not divided: what the run wrote is
// taken back, as after a failed write, and the read error is reported.
TEST(DividerFaults, AReadErrorInTheMiddleUndoesTheDivide) {
  for (const char* fault : {"read:2", "read:4"}) {
    ScratchDir dir;
    prepare(dir);
    Outcome run = divide(dir, {{"FAULT_FAIL", fault}});
    SCOPED_TRACE(std::string(fault) + "\n" + readable(run.out));
    EXPECT_EQ(run.exitCode, 100);
    EXPECT_NE(run.out.find("ディスク読み込みの際にエラーが発生しました。"), std::string::npos);
    EXPECT_EQ(dir.read("logs/WTERM.TEL"), feeLog());
    EXPECT_EQ(dir.read("out/WTERM.002"), kEarlierSplit);
    EXPECT_FALSE(dir.exists("tmp/YRN_DIV.TMP"));
  }
}

// The temporary file on another file system: the kept lines are copied
// beside the log first, and that copy is renamed over it.
TEST(DividerFaults, NoLineIsLostWhenTheKeptLinesAreCopiedAcross) {
  failEachOperation({{"FAULT_EXDEV", "1"}});
}

}  // namespace
