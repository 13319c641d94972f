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

}  // namespace common
