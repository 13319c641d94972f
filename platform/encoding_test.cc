#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace common {

namespace {

// u8 literals keep their UTF-8 bytes; plain literals are Shift-JIS.
std::string utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

}  // namespace

TEST(ConvertUtf8ToSjis, GivesTheShiftJisBytesOfEachCharacter) {
  struct Case { std::string utf8; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"", ""},
           {"*Parvox = sab_len -A", "*Parvox = sab_len -A"},
           {utf8(u8"*目標額 = 8000"), "*目標額 = 8000"},
           {utf8(u8"*入力ﾌｧｲﾙ"), "*入力ﾌｧｲﾙ"},
           {utf8(u8"*表示[TJ利用総額] ＹＲＮ　～"), "*表示[TJ利用総額] ＹＲＮ　～"},
           // What editors outside Windows write for ～ and －.
           {utf8(u8"\u301C\u2212"), "～－"},
       }) {
    std::string out;
    EXPECT_TRUE(convertUtf8ToSjis(c.utf8, out)) << c.utf8;
    EXPECT_EQ(out, c.want) << c.utf8;
  }
}

TEST(ConvertUtf8ToSjis, MarksWhatHasNoShiftJisFormAndGoesOn) {
  struct Case { std::string utf8; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {utf8(u8"a\U0001F600z"), "a?z"},        // an emoji, four bytes
           {utf8(u8"\uFEFF*目標額"), "?*目標額"},  // a byte order mark
           {"a\xFF" "b", "a?b"},                   // no UTF-8 at all
           {"\xE7\x9B", "?"},                      // a cut sequence
           {"\xE7" "AB", "?AB"},                   // one that breaks off
           {std::string(300, '\xF0'), std::string(300, '?')},
       }) {
    std::string out;
    EXPECT_FALSE(convertUtf8ToSjis(c.utf8, out));
    EXPECT_EQ(out, c.want);
  }
}

// The literals of the tests are Shift-JIS (the sources' execution set); the
// expected UTF-8 is written as bytes.
TEST(SjisToUtf8, ConvertsEveryKindOfCharacter) {
  struct Case {
    std::string sjis;
    std::string want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"", ""},
           {"A:\\WTERM\\WTERM.TEL", "A:\\WTERM\\WTERM.TEL"},
           {"円", "\xE5\x86\x86"},
           {"ﾛ", "\xEF\xBE\x9B"},                 // half-width katakana
           {"～", "\xEF\xBD\x9E"},                // U+FF5E
           {"/home/料金/WTERM.TEL", "/home/\xE6\x96\x99\xE9\x87\x91/WTERM.TEL"},
           {"\x81", "?"},                        // lead byte cut at the end
           {"a\x81" "\x20" "b", "a? b"},         // lead byte without its pair
           {"\xFF" "x", "?x"},
       }) {
    EXPECT_EQ(sjisToUtf8(c.sjis), c.want) << c.sjis;
  }
}

}  // namespace common

namespace common {

TEST(SjisToUtf8Padded, FollowsEachCharacterDrawnInOneColumnByABlank) {
  struct Case { std::string sjis; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"", ""},
           {"▲ １４８９３円", utf8(u8"▲  １４８９３円")},
           {"×÷∥○●□■※―", utf8(u8"× ÷ ∥ ○ ● □ ■ ※ ― ")},
           {"αΩ─‘", utf8(u8"α Ω ─ ‘ ")},  // Greek, box drawing, quotes
           // Wide characters, half-width katakana and ASCII take their
           // columns already.
           {"円～￥　ﾛｸﾞ A:\\", utf8(u8"円～￥　ﾛｸﾞ A:\\")},
           // Bytes that are no character keep a column each.
           {"a\x81" "\x20" "b\x81", "a? b?"},
       }) {
    EXPECT_EQ(sjisToUtf8Padded(c.sjis), c.want) << sjisToUtf8(c.sjis);
  }
}

TEST(NameToUtf8, KeepsUtf8ConvertsShiftJisAndEscapesTheRest) {
  struct Case { std::string name; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"logs/WTERM.TEL", "logs/WTERM.TEL"},
           {utf8(u8"/home/u/ログ/WTERM.TEL"), utf8(u8"/home/u/ログ/WTERM.TEL")},
           {"A:\\ﾛｸﾞ\\料金.TEL", utf8(u8"A:\\ﾛｸﾞ\\料金.TEL")},  // Shift-JIS
           {"a\xFF" "b\x81", "a\\xFFb\\x81"},
       }) {
    EXPECT_EQ(nameToUtf8(c.name), c.want) << c.name;
  }
}

TEST(IsMultiByteUtf8, WantsWellFormedUtf8BeyondAscii) {
  EXPECT_TRUE(isMultiByteUtf8(utf8(u8"ログ/")));
  EXPECT_FALSE(isMultiByteUtf8("logs/"));
  EXPECT_FALSE(isMultiByteUtf8("ﾛｸﾞ/料金"));          // Shift-JIS
  EXPECT_FALSE(isMultiByteUtf8("\xE3\x83"));          // cut short
  EXPECT_FALSE(isMultiByteUtf8("\xED\xA0\x80"));      // a surrogate
}

}  // namespace common
