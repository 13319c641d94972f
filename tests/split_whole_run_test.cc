// Whole runs of the split over the nine sample logs, every byte of standard
// output compared with a fixture: which call is asked about and in what
// order the logs are read again, the notice, the report's recount (with
// the -2 listing of its TeleJozu calls), the divider's lines, the
// unreadable lines counted after the logs are read again from their first
// line, and the screen at the end; then the files the run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

namespace fs = std::filesystem;

const char* const kLogs[] = {"WTERM.TEL", "PARVOX.TEL", "MOBAR.TEL", "ET.REC",   "KT.TEL",
                             "ACCESS.LOG", "MYLOG.DAT", "KTX.LOG",  "PHONE.TXT"};

// The samples in a scratch directory, with a divider and a report directory.
void writeSamples(ScratchDir& dir) {
  for (const fs::directory_entry& e : fs::directory_iterator(YRN_SOURCE_DIR "/examples")) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.') dir.write(name, sourceFile("examples/" + name));
  }
  dir.write("YRN.CFG", sourceFile("examples/YRN.CFG") +
                           crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  dir.write("rep/.keep", "");
}

struct Case {
  const char* what;
  std::vector<std::string> args;
  std::string keys;
  // tests/fixtures/split_samples/NAME.out holds the standard output,
  // NAME.files the logs, their split files and the report afterwards.
  const char* fixture;
  int exitCode;
};

}  // namespace

TEST(SplitWholeRun, EveryByteOfTheRunAndTheFilesItLeaves) {
  for (const Case& c : {
           // Yes for the first old call (PARVOX.TEL's, since the logs are
           // read in turn), No for the next: no further question.
           Case{"Yes, then No", {"--date", "1994-03-20T10:00", "-2"}, "yn",
                "yes_no", 1},
           // Yes to every question; the report of February once.
           Case{"Yes to all", {"--date", "1994-03-20T10:00"}, "yyyyyyyyyy",
                "yes_all", 1},
           // Seen in April: February and March are both old.
           Case{"--split=yes in April", {"--date", "1994-04-02T12:00", "--split=yes", "-2"}, "",
                "april", 0},
       }) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    writeSamples(dir);
    ProgramRun run;
    run.workDir = dir.path();
    run.args = {"-CYRN.CFG"};
    run.args.insert(run.args.end(), c.args.begin(), c.args.end());
    run.args.push_back("./");
    run.keys = c.keys;
    const ProgramResult r = runProgram(run);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string fixture = std::string("tests/fixtures/split_samples/") + c.fixture;
    EXPECT_EQ(r.out, sourceFile(fixture + ".out"))
        << readable(r.out);

    std::string files;
    for (const char* log : kLogs) {
      files += std::string("== ") + log + "\r\n" + dir.read(log);
      const std::string base = std::string(log).substr(0, std::string(log).find('.'));
      for (const std::string& split : {base + ".002", base + ".003"}) {
        if (dir.exists(split)) files += "== " + split + "\r\n" + dir.read(split);
      }
    }
    if (dir.exists("rep/YRN_1994.LOG")) files += "== report\r\n" + dir.read("rep/YRN_1994.LOG");
    EXPECT_EQ(files, sourceFile(fixture + ".files")) << readable(files);
  }
}
