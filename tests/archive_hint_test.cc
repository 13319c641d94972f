// Whole runs of the divider whose packing fails: besides the message of the
// design, one line on standard error says why and where the split file is.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(ArchiveHintRun, SaysWhichFileStaysWhereAndWhy) {
  struct Case { bool archiver; const char* why; };
  for (const Case& c : {Case{false, "no lha was found on PATH, so nothing was packed"},
                        Case{true, "lha did not pack the split file into @arc/SABLEN93.LZH"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", wtermLine(1993, 2, 27, 13, 30) + "\r\n" +
                             wtermLine(1993, 3, 1, 13, 30) + "\r\n");
    s.write("arc/.keep", "");
    s.write("tmp/.keep", "");
    // An archiver that fails, or none (the run of the clock still needs date).
    s.write("bin/lha", "#!/bin/sh\nexit 1\n");
    fs::permissions(s.path("bin/lha"), fs::perms::owner_all);
    s.write("nolha/.keep", "");
    fs::create_symlink("/bin/date", s.path("nolha/date"));
    ProgramRun run;
    run.program = "sab_len";
    run.workDir = s.dir;
    run.args = {"-A", "-P930301", "WTERM.TEL", "arc/"};
    run.env = {{"PATH", c.archiver ? s.path("bin") + ":/usr/bin:/bin" : s.path("nolha")},
               {"TMP", s.path("tmp/")}};
    const ProgramResult r = runProgram(run);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find(" × 保存用料金データの圧縮が出来ませんでした ×"), std::string::npos);
    std::string why = c.why;
    if (const size_t at = why.find('@'); at != std::string::npos) {
      why.replace(at, 1, s.dir + "/");
    }
    EXPECT_EQ(r.err, "sab_len: " + why + ": WTERM.002 stays in " + s.dir + "/tmp/\n");
    EXPECT_TRUE(s.exists("tmp/WTERM.002"));
  }
}

}  // namespace
