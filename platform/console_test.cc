#include "platform/console.h"

#include <gtest/gtest.h>

namespace common {

TEST(Console, EncodingSettingIgnoresCase) {
  using E = ConsoleEncoding;
  EXPECT_EQ(encodingFromSetting("UTF-8", E::ShiftJis), E::Utf8);
  EXPECT_EQ(encodingFromSetting("utf8", E::ShiftJis), E::Utf8);
  EXPECT_EQ(encodingFromSetting("Shift_JIS", E::Utf8), E::ShiftJis);
  EXPECT_EQ(encodingFromSetting("SJIS", E::Utf8), E::ShiftJis);
  EXPECT_EQ(encodingFromSetting("cp932", E::Utf8), E::ShiftJis);
  EXPECT_EQ(encodingFromSetting("latin1", E::Utf8), E::Utf8);
  EXPECT_EQ(encodingFromSetting("", E::ShiftJis), E::ShiftJis);
}

TEST(Console, KnowsAUtf8LocaleByItsName) {
  struct Case { const char* locale; bool utf8; };
  for (const Case& c : std::initializer_list<Case>{
           {"ja_JP.UTF-8", true}, {"C.utf8", true}, {"en_US.UTF-8@euro", true},
           {"ja_JP.utf_8", true}, {"ja_JP.eucJP", false}, {"ja_JP.SJIS", false},
           {"ja_JP", false}, {"C", false}, {"POSIX", false}, {"", false},
           {"UTF-8", true}, {"ja_JP.UTF-16", false}}) {
    EXPECT_EQ(localeNamesUtf8(c.locale), c.utf8) << c.locale;
  }
}

TEST(Console, CapturesLinesWithCrLfAndReadsKeysToTheEnd) {
  std::string out;
  std::string keys = "y";
  Console con = captureConsole(&out, &keys);
  consoleWrite(con, "a");
  consoleWriteLine(con, "b");
  consoleLineEnd(con);
  EXPECT_EQ(out, "ab\r\n\r\n");
  EXPECT_EQ(consoleReadKey(con), 'y');
  EXPECT_EQ(consoleReadKey(con), -1);
}

TEST(Console, KnowsTheWidthOfTheLastLineEnded) {
  std::string out;
  Console con = captureConsole(&out);
  consoleWrite(con, "  \x1B[33m利用\x1B[0m");
  consoleWrite(con, "  |  ");
  EXPECT_EQ(con.column, 11u);
  consoleWriteLine(con, "x");
  EXPECT_EQ(con.lastLineWidth, 12u);
  consoleWriteLine(con);
  EXPECT_EQ(con.lastLineWidth, 0u);
}

TEST(Console, KeepsTheHintsOfACapturedRun) {
  std::string out;
  Console con = captureConsole(&out);
  con.program = "yrn";
  consoleWriteLine(con, "a");
  consoleHint(con, "the divider was not found");
  EXPECT_EQ(out, "a\r\n");
  EXPECT_EQ(con.hints, "yrn: the divider was not found\n");
}

TEST(Console, AConsoleWithoutBellDropsIt) {
  std::string out;
  Console con = captureConsole(&out);
  consoleWriteLine(con, " [\a 注 ]");
  con.bell = false;
  consoleWriteLine(con, " [\a 注 ]");
  EXPECT_EQ(out, " [\a 注 ]\r\n [ 注 ]\r\n");
  EXPECT_EQ(con.lastLineWidth, 7u);
}

}  // namespace common
