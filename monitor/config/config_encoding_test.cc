/*
 * Checks that a configuration saved as UTF-8 is recognised, converted and read to the same
 * settings as its Shift-JIS twin. The tests go from one line's evidence, through the verdict on a
 * whole file and the conversion of a line, to two full runs of readConfiguration compared field by
 * field. Files are written to a scratch directory and opened again, so that reading and rewinding
 * work on real files. The expected texts rest on this source being compiled with Shift-JIS plain
 * literals.
 */
#include "monitor/config/config_encoding.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "monitor/config/config_file.h"
#include "platform/console.h"
#include "tests/support/scratch_dir.h"

namespace yrn {
using namespace common;

namespace fs = std::filesystem;

namespace {

// u8 literals keep their UTF-8 bytes; plain literals are Shift-JIS.
std::string utf8(const char8_t* text) {
  // A u8 literal is an array of char8_t in C++20, which std::string does not take; reading it
  // through const char* is allowed and changes no byte. The copy ends at the first byte 0.
  return reinterpret_cast<const char*>(text);
}

// False has two meanings here, a file that did not open and one that counts as Shift-JIS.
bool fileLooksLikeUtf8(const std::string& path) {
  feelog::TextFile file;
  if (!openTextFile(file, path)) return false;
  // The verdict is taken while the file is open, since looksLikeUtf8Text reads it through and
  // rewinds it.
  const bool utf8 = looksLikeUtf8Text(file);
  closeTextFile(file);
  return utf8;
}

}  // namespace

TEST(WeighUtf8Line, TakesOnlyWellFormedUtf8) {
  struct Case { std::string line; bool valid; bool multiByte; };
  for (const Case& c : std::initializer_list<Case>{
           {"", true, false},
           {"*Parvox = sab_len -A", true, false},
           {utf8(u8"*目標額 = 8000"), true, true},
           {utf8(u8"ﾌｧｲﾙ"), true, true},
           {utf8(u8"\U0001F600"), true, true},
           {"*目標額 = 8000", false, false},  // the Shift-JIS bytes
           {"*入力ﾌｧｲﾙ", false, false},
           {"\xC0\xAF", false, false},          // overlong "/"
           {"\xE0\x80\xAF", false, false},      // overlong, three bytes
           {"\xED\xA0\x80", false, false},      // a surrogate
           {"\xF4\x90\x80\x80", false, false},  // beyond U+10FFFF
           {"\xE7\x9B", false, false},          // cut at the line's end
           {"\x80", false, false},              // a lone continuation byte
       }) {
    // Fresh for each case: weighUtf8Line does nothing once valid is false and never sets it back,
    // so a shared object would carry one malformed line into the cases after it.
    Utf8Evidence evidence;
    weighUtf8Line(c.line, evidence);
    EXPECT_EQ(evidence.valid, c.valid) << c.line;
    // After a malformed line multiByte has no meaning, since a good character before the bad byte
    // may have set it; looksLikeUtf8Text asks for both flags.
    if (c.valid) {
      EXPECT_EQ(evidence.multiByte, c.multiByte) << c.line;
    }
  }
}

// Plain ASCII and the empty file are valid UTF-8 too, but show no character of more than one byte,
// so the answer for them is false.
TEST(LooksLikeUtf8Text, WantsTheWholeFileValidAndOneMultiByteCharacter) {
  ScratchDir tmp;
  struct Case { std::string bytes; bool want; };
  for (const Case& c : std::initializer_list<Case>{
           {utf8(u8"; 設定\r\n*目標額 = 8000\r\n"), true},
           {utf8(u8"\uFEFF*Parvox = sab_len\n"), true},  // only a mark
           {"; plain ASCII\n*Parvox = sab_len\n", false},
           {"; \x90\xDD\x92\xE8\r\n*目標額 = 8000\r\n", false},  // Shift-JIS
           // One Shift-JIS byte far down spoils a UTF-8 start.
           {utf8(u8"*目標額 = 8000\n") + std::string(5000, 'x') + "\n\x96\xDA\n",
            false},
           // A byte 0x1A ends the text; what follows it is not looked at.
           {utf8(u8"*目標額 = 8000\n") + "\x1A\x96\xDA", true},
           {"", false},
       }) {
    // Only the first 40 bytes go into a failure message, as one case holds a line of 5000.
    EXPECT_EQ(fileLooksLikeUtf8(tmp.write("YRN.CFG", c.bytes)), c.want)
        << c.bytes.substr(0, 40);
  }
}

TEST(LooksLikeUtf8Text, LeavesTheFileAtItsFirstLine) {
  ScratchDir tmp;
  feelog::TextFile file;
  ASSERT_TRUE(openTextFile(file, tmp.write("YRN.CFG", utf8(u8"*目標額 = 1\n2\n"))));
  EXPECT_TRUE(looksLikeUtf8Text(file));
  // The first line read after the verdict must be the file's first; without the rewind at the end
  // of looksLikeUtf8Text the text would already be at its end here.
  const ConfigurationLine first = readConfigurationLine(file, true);
  EXPECT_EQ(first.text, "*目標額 = 1");
  EXPECT_EQ(first.raw, utf8(u8"*目標額 = 1"));  // as the file holds it
  EXPECT_EQ(readConfigurationLine(file, true).text, "2");
  // The line end after "2" closes that line and starts no empty third one.
  EXPECT_TRUE(textAtEnd(file));
  closeTextFile(file);
}

TEST(Utf8LineToSjis, ConvertsDropsTheMarkAndCutsAfterConverting) {
  EXPECT_EQ(utf8LineToSjis(utf8(u8"*入力ﾌｧｲﾙ = logs/")), "*入力ﾌｧｲﾙ = logs/");
  EXPECT_EQ(utf8LineToSjis(utf8(u8"\uFEFF*目標額 = 8000")), "*目標額 = 8000");
  // The four UTF-8 bytes of the character give a single "?", not one for each byte.
  EXPECT_EQ(utf8LineToSjis(utf8(u8"; \U0001F600")), "; ?");
  // 200 half-width katakana are 600 bytes of UTF-8 and 200 of Shift-JIS.
  std::string longLine;
  // Each turn adds two characters, the kana and its voicing mark, so 6 bytes of UTF-8 that become
  // 2 of Shift-JIS.
  for (int i = 0; i < 100; ++i) longLine += utf8(u8"ﾃﾞ");
  longLine += std::string(100, '9');
  const std::string sjis = utf8LineToSjis(longLine);
  // 200 + 100 = 300 bytes after the conversion, cut to 255. A cut before it would have kept just
  // 85 of the katakana (255 / 3) and no digit.
  EXPECT_EQ(sjis.size(), 255u);
  // Bytes 198 and 199 are the last pair, 200 and 201 the first digits. The literal is in two
  // pieces because a hex escape would take the 9s as further hex digits.
  EXPECT_EQ(sjis.substr(198, 4), "\xC3\xDE" "99");
}

// The same configuration saved in either encoding gives the same settings.
#define SAMPLE_CONFIG                                                        \
  "; 自作の設定\n"                                                           \
  "*目標額       = 8000\n"                                                   \
  "*基本料金     = 1200\n"                                                   \
  "*集計開始日   = 21\n"                                                     \
  "*集計開始日   = 4/15\n"                                                   \
  "*消費税       = 5\n"                                                      \
  "*入力待ち     = yes\n"                                                    \
  "*その他の課金 = yes\n"                                                    \
  "*加入ﾃﾚｼﾞｮｰｽﾞ = 3000\n"                                                   \
  "*加入ﾃﾚﾜｲｽﾞ   = 15\n"                                                     \
  "*表示[本日限度額] = no\n"                                                 \
  "*表示[TJ5000] = yes\n"                                                    \
  "*臨時休日     = 05/02\n"                                                  \
  "*集計結果     = 'logs/年報'\n"                                            \
  "*Parvox       = sab_len -A\n"                                             \
  "*入力ﾌｧｲﾙ     = ﾛｸﾞ/WTERM.TEL\n"                                          \
  "*区域内  180秒 240秒 240秒\n"                                             \
  "*__隣接  1200 1500 1800\n"                                                \
  "\"ＴＴ ネット\" 1800 2400 2400 1200 1200 1200T 0 0 0\n"                   \
  "ﾆﾌﾃｨｻｰﾌﾞ                                                               " \
  "                                                                        " \
  "                                                                        " \
  "  1800 2400 2400 600 600 600B 300 300 300\n"

// The Shift-JIS reading is checked against fixed values first, then the UTF-8 reading against it,
// so that two readings that both failed could not pass as equal.
TEST(ReadConfiguration, ReadsUtf8LikeShiftJis) {
  ScratchDir tmp;
  const std::string sjisPath = tmp.write("sjis.cfg", SAMPLE_CONFIG);
  // The u8 prefix of the first literal holds for the adjacent ones joined to it, which is why the
  // sample is a macro and not a constant: one text gives both encodings.
  const std::string utf8Path =
      tmp.write("utf8.cfg", utf8(u8"\uFEFF" SAMPLE_CONFIG));
  // If either verdict were wrong, the comparison below would not be one between the two encodings.
  ASSERT_TRUE(fileLooksLikeUtf8(utf8Path));
  ASSERT_FALSE(fileLooksLikeUtf8(sjisPath));

  std::string sjisScreen, utf8Screen;
  Console sjisConsole = captureConsole(&sjisScreen);
  Console utf8Console = captureConsole(&utf8Screen);
  Settings want, got;
  want.configPath = sjisPath;
  got.configPath = utf8Path;
  readConfiguration(want, sjisConsole);
  readConfiguration(got, utf8Console);

  EXPECT_EQ(want.budget, 8000);
  EXPECT_EQ(want.networks.size(), 2u);
  EXPECT_EQ(want.feeFilePaths.size(), 1u);
  EXPECT_EQ(want.feeFilePaths[0], "ﾛｸﾞ/WTERM.TEL");
  EXPECT_EQ(*want.reportDir, "logs/年報/");
  EXPECT_EQ(want.networks[1].groups[1].classCode, kClassNiftyB);
  // The line is cut at its 255th byte, inside the last number.
  EXPECT_EQ(want.networks[1].groups[2].unitTenths[1], 300);
  // Of the last 300 only "30" is left. The katakana of the name take three bytes each in UTF-8 and
  // one in Shift-JIS, so a cut before the conversion would fall earlier and give other numbers.
  EXPECT_EQ(want.networks[1].groups[2].unitTenths[2], 30);

  EXPECT_EQ(got.budget, want.budget);
  EXPECT_EQ(got.baseCharge, want.baseCharge);
  EXPECT_EQ(got.startDay, want.startDay);
  EXPECT_EQ(got.startDates, want.startDates);
  EXPECT_EQ(got.taxRate, want.taxRate);
  EXPECT_EQ(got.keyWait, want.keyWait);
  EXPECT_EQ(got.showOtherCharges, want.showOtherCharges);
  EXPECT_EQ(got.displaySwitches.showTodayLimit,
            want.displaySwitches.showTodayLimit);
  EXPECT_EQ(got.teleJozuTables, want.teleJozuTables);
  EXPECT_EQ(got.teleJozuPlan, want.teleJozuPlan);
  EXPECT_EQ(got.teleWisePlan, want.teleWisePlan);
  EXPECT_EQ(got.extraHolidays, want.extraHolidays);
  // Paths keep the bytes the file holds: a UTF-8 file names UTF-8 paths.
  EXPECT_EQ(got.reportDir, utf8(u8"logs/年報/"));
  // The command is plain ASCII in the sample, so its bytes are the same in both files.
  EXPECT_EQ(got.dividerCommand, want.dividerCommand);
  EXPECT_EQ(got.bandUnitTenths, want.bandUnitTenths);
  EXPECT_EQ(got.feeFilePaths.size(), want.feeFilePaths.size());
  EXPECT_EQ(got.feeFilePaths[0], utf8(u8"ﾛｸﾞ/WTERM.TEL"));
  // Stops the test on a difference, since the loop indexes got.networks by the size of
  // want.networks.
  ASSERT_EQ(got.networks.size(), want.networks.size());
  for (size_t i = 0; i < want.networks.size(); ++i) {
    // Names, unlike paths, are compared as Shift-JIS text, so they must be equal in both readings.
    EXPECT_EQ(got.networks[i].name, want.networks[i].name) << i;
    for (size_t g = 0; g < 3; ++g) {
      EXPECT_EQ(got.networks[i].groups[g].unitTenths,
                want.networks[i].groups[g].unitTenths) << i << " " << g;
      EXPECT_EQ(got.networks[i].groups[g].classCode,
                want.networks[i].groups[g].classCode) << i << " " << g;
    }
  }
  EXPECT_EQ(utf8Screen, sjisScreen);
}

}  // namespace yrn
