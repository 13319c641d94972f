/*
 * Runs the start-up checks against real files in a scratch directory and compares both the exit
 * code and the exact text of the report. Most tests follow one path: a console captures its output
 * into a string, a Divider is built on it, a few settings are filled in and one check is called.
 * The console is flushed before a report is compared, because text may still be held back until
 * then. Where a check succeeds the captured string must stay empty, so a stray message fails a
 * test just as a wrong code does.
 */
#include "divider/checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "divider/reports.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "tests/support/scratch_dir.h"

namespace sab_len {
using namespace common;

namespace {

// Ends every report expected here, whatever its cause. A check that succeeds must not write it:
// the good cut-offs expect an empty string even after a flush.
const std::string kClosing =
    "\r\n                                       Parvox file divider SAB_LEN v.1.08\r\n\r\n";

// A scratch directory whose `dir` ends in its separator, as the divider's
// directory prefixes do.
struct Scratch {
  void write(const std::string& name, const std::string& bytes) const {
    scratch.write(name, bytes);
  }
  ScratchDir scratch;
  // Must stay below `scratch`: members are initialized in the order of their declaration, and this
  // one reads scratch.dir.
  std::string dir = scratch.dir + "/";
};

}  // namespace

TEST(CutOffFromDigits, TakesOnlyADate) {
  Date d;
  // The day is held only against 1 to 31, not against the length of the month, so 930231 passes.
  for (const char* good : {"930301", "000101", "991231", "20260131", "930231"}) {
    EXPECT_TRUE(cutOffFromDigits(good, d)) << good;
  }
  // Each fails for its own reason: 99999999 has eight digits but month 99, 930001 and 931301 have
  // months 0 and 13, 930300 and 930332 have days 0 and 32, and the rest are no run of six or eight
  // digits.
  for (const char* bad : {"99999999", "930001", "931301", "930300", "930332", "xyz", "9303",
                          "", "9303011"}) {
    EXPECT_FALSE(cutOffFromDigits(bad, d)) << bad;
  }
}

TEST(FreeSpaceOf, CountsInSixtyFourBits) {
  // The bound is 2147483648, one more than a signed 32-bit count can hold. The test therefore
  // needs more than 2 GiB free where it runs, and the -1 of a failed measurement fails it too.
  EXPECT_GT(freeSpaceOf(""), int64_t{1} << 31);
}

TEST(Reports, WriteTheirLinesAndTheClosingLines) {
  // Lambdas without captures convert to this plain function pointer, so each case can fix its own
  // report arguments.
  struct Case { void (*write)(Console&); std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {[](Console& con) { reportWriteProtect(con, "A:\\"); },
            "\r\n出力先ディスクが書き込み禁止になっています。\r\n\r\n指定出力先 : A:\\\r\n"},
           {[](Console& con) { reportOutputSpace(con, "out/"); },
            "\r\n出力先ディレクトリの空き容量が足りません。\r\n\r\n"
            "必要な容量は、入力する料金データfileと同じ大きさの容量が必要です。\r\n"
            "他のfileを移送、圧縮、削除するなりして空き容量の確保をして下さい\r\n\r\n"
            "出力先ﾃﾞｨﾚﾄｸﾘ : out/\r\n"},
           {[](Console& con) { reportWriteError(con, "out/", 5); },
            "\r\nディスク書き込みの際にエラーが発生しました。\r\n\r\n出力先ﾃﾞｨﾚﾄｸﾘ : out/\r\n"
            "Error番号     : 5\r\n"},
           {[](Console& con) { reportReadError(con, "WTERM.TEL", 5); },
            "\r\nディスク読み込みの際にエラーが発生しました。\r\n\r\n入力file  : WTERM.TEL\r\n"
            "Error番号 : 5\r\n"}}) {
    // Declared before the console that writes into it, so that it is destroyed after it, and made
    // anew for each case so that no text carries over.
    std::string out;
    Console con = captureConsole(&out);
    c.write(con);
    consoleFlush(con);
    EXPECT_EQ(out, c.want + kClosing);
  }
}

TEST(CheckInputAndChooseTemp, PrefersTmpWithRoomElseTheOutputDirectory) {
  Scratch s;
  s.write("WTERM.TEL", "1993/03/01\r\n");
  std::string out;
  Console con = captureConsole(&out);
  // One Divider serves all four calls, so the check must also succeed when its state still holds
  // the log opened and locked by the call before.
  Divider d(con);
  d.settings.inputLog = s.dir + "WTERM.TEL";
  d.settings.outputDir = s.dir;
  // With no TMP the output directory is taken when the 12 bytes of the log fit into its free
  // space.
  EXPECT_EQ(checkInputAndChooseTemp(d, ""), 0);
  EXPECT_EQ(d.state.tempDir, s.dir);
  EXPECT_EQ(checkInputAndChooseTemp(d, "/tmp"), 0);
  // The separator is added before the directory is stored, so later code can append a file name to
  // tempDir directly.
  EXPECT_EQ(d.state.tempDir, "/tmp/");
  // A TMP that does not exist, or is no directory, is passed over.
  for (const std::string& tmp : {s.dir + "none", s.dir + "WTERM.TEL"}) {
    EXPECT_EQ(checkInputAndChooseTemp(d, tmp), 0);
    EXPECT_EQ(d.state.tempDir, s.dir) << tmp;
  }
  EXPECT_EQ(out, "");
}

TEST(CheckInputAndChooseTemp, ReportsAMissingLogOrADirectory) {
  Scratch s;
  // A directory gives the same code 2 and the same text as a missing file. outputDir can stay
  // unset, since the check returns before it looks at it.
  for (const std::string& log : {s.dir + "NOTHERE.TEL", s.dir}) {
    std::string out;
    Console con = captureConsole(&out);
    Divider d(con);
    d.settings.inputLog = log;
    EXPECT_EQ(checkInputAndChooseTemp(d, ""), 2);
    consoleFlush(con);
    EXPECT_EQ(out, "\r\n入力された file が見つかりません。 fileの存在を確認して下さい。\r\n\r\n"
                   "入力file : " + log + "\r\n" + kClosing);
  }
}

TEST(CheckInputAndChooseTemp, ReportsAPathThroughAFileAsAReadError) {
  Scratch s;
  s.write("LOGS", "a file, not a directory\r\n");
  std::string out;
  Console con = captureConsole(&out);
  Divider d(con);
  d.settings.inputLog = s.dir + "LOGS/WTERM.TEL";
  // The code is 3, not 2, because a part of the path is a file. It takes the default branch of
  // reportOpenFailure, which reports a read error and returns the system's code unchanged.
  EXPECT_EQ(checkInputAndChooseTemp(d, ""), 3);
  consoleFlush(con);
  EXPECT_EQ(out, "\r\nディスク読み込みの際にエラーが発生しました。\r\n\r\n入力file  : " +
                     d.settings.inputLog + "\r\nError番号 : 3\r\n" + kClosing);
}

TEST(CheckCutOff, TakesADateOrNoneAndReportsAnythingElse) {
  // hasCutOff says only that a value was given: it is set before the digits are read, so it is
  // true for the refused dates as well.
  struct Case { const char* cutOff; int want; bool hasCutOff; };
  for (const Case& c : std::initializer_list<Case>{{"", 0, false},
                                                   {"930301", 0, true},
                                                   {"20000101", 0, true},
                                                   {"99999999", 13, true},
                                                   {"xyz", 13, true},
                                                   {"931301", 13, true},
                                                   {"930100", 13, true},
                                                   {"9303", 13, true}}) {
    std::string out;
    Console con = captureConsole(&out);
    Divider d(con);
    d.settings.cutOff = c.cutOff;
    EXPECT_EQ(checkCutOff(d), c.want) << c.cutOff;
    EXPECT_EQ(d.state.hasCutOff, c.hasCutOff) << c.cutOff;
    consoleFlush(con);
    EXPECT_EQ(out, c.want == 0 ? std::string()
                               : "\r\n区切れ日の指定が正しくありません。\r\n"
                                 "区切れ日は -Pyymmdd か -Pyyyymmdd で、月は 01～12、日は 01～31 です。\r\n"
                                 "\r\n区切れ日 : " + std::string(c.cutOff) + "\r\n" + kClosing)
        << c.cutOff;
  }
}

TEST(CheckInputAndChooseTemp, RefusesWhatIsNoRegularFileAndALockedLog) {
  Scratch s;
  const std::string fifo = s.dir + "FIFO.TEL";
  // Nobody opens the writing end, so a check that waited for a writer on opening would hang here
  // instead of returning.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  s.write("WTERM.TEL", "1993/03/01\r\n");
  BlockReader other;  // another divider's lock
  // The lock is taken through a reader of its own in the same process, and it must still shut out
  // the Divider's attempt.
  ASSERT_TRUE(openLockedBlocks(other, s.dir + "WTERM.TEL"));
  struct Case { std::string log; int want; std::string report; };
  for (const Case& c : std::initializer_list<Case>{
           {fifo, kNotRegularFile,
            "入力された file は料金fileではありません。 通常のfileを指定して下さい。\r\n"
            "(装置や FIFO などは分割できません)\r\n"},
           {"/dev/null", kNotRegularFile,
            "入力された file は料金fileではありません。 通常のfileを指定して下さい。\r\n"
            "(装置や FIFO などは分割できません)\r\n"},
           {s.dir + "WTERM.TEL", kLocked,
            "入力された料金fileは、他の SAB_LEN が分割中です。\r\n"
            "分割が終わってから再度起動してください。\r\n"}}) {
    std::string out;
    Console con = captureConsole(&out);
    Divider d(con);
    d.settings.inputLog = c.log;
    EXPECT_EQ(checkInputAndChooseTemp(d, ""), c.want) << c.log;
    consoleFlush(con);
    EXPECT_EQ(out, "\r\n" + c.report + "\r\n入力file : " + c.log + "\r\n" + kClosing) << c.log;
  }
  // Released only after the loop, since the last case depends on the lock being held.
  closeBlocks(other);
}

TEST(CheckInputAndChooseTemp, NamesAnOutputDirectoryTheSystemCannotTake) {
  Scratch s;
  s.write("WTERM.TEL", "1993/03/01\r\n");
  std::string out;
  Console con = captureConsole(&out);
  Divider d(con);
  d.settings.inputLog = s.dir + "WTERM.TEL";
  // The log is good, so the check gets past opening it and fails on the 300-character name, longer
  // than file systems commonly allow. This happens before free space is measured; otherwise the
  // run would end with 101, as if the disk were full.
  d.settings.outputDir = s.dir + std::string(300, 'd') + "/";
  EXPECT_EQ(checkInputAndChooseTemp(d, ""), 36);  // ENAMETOOLONG
  consoleFlush(con);
  EXPECT_EQ(out, "\r\nディスク書き込みの際にエラーが発生しました。\r\n\r\n出力先ﾃﾞｨﾚﾄｸﾘ : " +
                     d.settings.outputDir + "\r\nError番号     : 36\r\n" + kClosing);
}

}  // namespace sab_len
