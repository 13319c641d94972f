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

}  // namespace common
