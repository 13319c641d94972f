#include "divider/checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "divider/reports.h"
#include "divider/replace_log.h"
#include "platform/files.h"
#include "tests/support/scratch_dir.h"

namespace sab_len {
using namespace common;

namespace {

const std::string kClosing =
    "\r\n                                       Parvox file divider SAB_LEN v.1.08\r\n\r\n";

// A scratch directory whose `dir` ends in its separator, as the divider's
// directory prefixes do.
struct Scratch {
  void write(const std::string& name, const std::string& bytes) const {
    scratch.write(name, bytes);
  }
  ScratchDir scratch;
  std::string dir = scratch.dir + "/";
};

}  // namespace

TEST(FreeSpaceOf, CountsInSixtyFourBits) {
  EXPECT_GT(freeSpaceOf(""), int64_t{1} << 31);
}

TEST(Reports, WriteTheirLinesAndTheClosingLines) {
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
  Divider d(con);
  d.settings.inputLog = s.dir + "WTERM.TEL";
  d.settings.outputDir = s.dir;
  EXPECT_EQ(checkInputAndChooseTemp(d, ""), 0);
  EXPECT_EQ(d.state.tempDir, s.dir);
  EXPECT_EQ(checkInputAndChooseTemp(d, "/tmp"), 0);
  EXPECT_EQ(d.state.tempDir, "/tmp/");
  EXPECT_EQ(out, "");
}

TEST(CheckInputAndChooseTemp, ReportsAMissingLogOrADirectory) {
  Scratch s;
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
  EXPECT_EQ(checkInputAndChooseTemp(d, ""), 3);
  consoleFlush(con);
  EXPECT_EQ(out, "\r\nディスク読み込みの際にエラーが発生しました。\r\n\r\n入力file  : " +
                     d.settings.inputLog + "\r\nError番号 : 3\r\n" + kClosing);
}

TEST(ReplaceLog, ReplacesTheLogFromAnotherFileSystem) {
  if (!isDirectory("/dev/shm")) GTEST_SKIP() << "no second file system";
  Scratch s, other;
  s.write("WTERM.TEL", "old\r\nnew\r\n");
  std::string tmpDir = "/dev/shm/";
  std::string tmp = tmpDir + "YRN_DIV.TMP.divider-test";
  std::ofstream(tmp, std::ios::binary) << "new\r\n";
  std::string out;
  Console con = captureConsole(&out);
  Divider d(con);
  d.settings.inputLog = s.dir + "WTERM.TEL";
  EXPECT_EQ(replaceLog(d, tmp), 0);
  std::string kept;
  ASSERT_TRUE(readFileBytes(s.dir + "WTERM.TEL", 0, 100, kept));
  EXPECT_EQ(kept, "new\r\n");
  EXPECT_FALSE(pathExists(tmp));
  EXPECT_FALSE(pathExists(s.dir + "YRN_DIV.TMP"));
}

TEST(ReplaceLog, NamesTheKeptLinesWhenTheLogCannotBeReplaced) {
  Scratch s;
  s.write("YRN_DIV.TMP", "new\r\n");
  std::string out;
  Console con = captureConsole(&out);
  Divider d(con);
  d.settings.inputLog = s.dir + "gone/WTERM.TEL";
  EXPECT_NE(replaceLog(d, s.dir + "YRN_DIV.TMP"), 0);
  consoleFlush(con);
  EXPECT_NE(out.find("残したfile : " + s.dir + "YRN_DIV.TMP\r\n"), std::string::npos);
  EXPECT_TRUE(pathExists(s.dir + "YRN_DIV.TMP"));
}

}  // namespace sab_len
