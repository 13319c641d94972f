/*
 * Checks how hand-typed keys are folded to half width, measured in a line and compared for
 * nearness. The tests run tables of cases and print the input of a row that fails, so a new
 * spelling needs only a new row. No state passes between rows. The results are compared byte for
 * byte and depend on the encoding of the literals, which is Shift-JIS except in the row that sets
 * utf8.
 */
#include "monitor/config/key_spelling.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace yrn {

// A voiced kana becomes two half-width characters, as パ gives ﾊﾟ, while kanji, hiragana and text
// already in half width must come back unchanged.
TEST(KeySpelling, FullWidthKatakanaAndLettersInHalfWidth) {
  struct Case { const char* text; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {"*入力ファイル", "*入力ﾌｧｲﾙ"},
           {"*加入テレジョーズ", "*加入ﾃﾚｼﾞｮｰｽﾞ"},
           {"*加入テレワイズ", "*加入ﾃﾚﾜｲｽﾞ"},
           {"*表示[異常データ]", "*表示[異常ﾃﾞｰﾀ]"},
           {"*液晶ＭＯＤＥ", "*液晶MODE"},
           {"＊表示［ＥＳＣ使用］", "*表示[ESC使用]"},
           {"*＿＿２０ｋｍ", "*__20km"},
           {"*＋１６０ｋｍ", "*+160km"},
           {"パヴォ", "ﾊﾟｳﾞｫ"},
           {"漢字 かな ﾊﾝｶｸ abc", "漢字 かな ﾊﾝｶｸ abc"},
       }) {
    EXPECT_EQ(halfWidthText(c.text), c.want) << c.text;
  }
}

// The length wanted is that of the spelling in the line, not of the key: in Shift-JIS the first
// row takes 13 bytes where its key has 9.
TEST(KeySpelling, TheBytesAKeyTakesInTheLine) {
  struct Case { const char* line; const char* key; size_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"*入力ファイル = logs/", "*入力ﾌｧｲﾙ", std::string("*入力ファイル").size()},
           {"*液晶ＭＯＤＥ=yes", "*液晶MODE", std::string("*液晶ＭＯＤＥ").size()},
           {"*入力ﾌｧｲﾙ", "*入力ﾌｧｲﾙ", std::string("*入力ﾌｧｲﾙ").size()},
           {"*目標", "*目標額", 0},
           {"*入力ファ", "*入力ﾌｧｲﾙ", 0},
           // ガ is ｶﾞ: a key that ends in ｶ does not end inside it.
           {"*ガ", "*ｶ", 0},
       }) {
    EXPECT_EQ(halfWidthKeyLength(c.line, c.key), c.want) << c.line;
  }
}

TEST(KeySpelling, DistanceCountsCharactersNotBytes) {
  struct Case { const char* a; const char* b; size_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {"*目表額", "*目標額", 1},
           {"*parvox", "*Parvox", 0},
           {"*目標", "*目標額", 1},
           {"", "ab", 2},
           {"*基本料金", "*目標額", 4},
       }) {
    EXPECT_EQ(spellingDistance(c.a, c.b), c.want) << c.a << " " << c.b;
  }
  EXPECT_TRUE(spelledNear("*目表額", "*目標額"));
  EXPECT_TRUE(spelledNear("*表示[esc使用]", "*表示[ESC使用]"));
  // Two swapped letters cost two replacements, which seven characters still allow.
  EXPECT_TRUE(spelledNear("*分割FIEL", "*分割FILE"));
  EXPECT_FALSE(spelledNear("*基本料金", "*目標額"));
  EXPECT_FALSE(spelledNear("*****", "*目標額"));
}

// The blanks must keep the line's length in bytes, so one full-width blank gives two in Shift-JIS
// and three in UTF-8.
TEST(KeySpelling, FullWidthBlanksPartFieldsOutsideQuotes) {
  struct Case { std::string line; bool utf8; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"*目標額　=　9000", false, "*目標額  =  9000"},
           {"*Parvox = '/a　b' -A", false, "*Parvox = '/a　b' -A"},
           {"a　'b　c'　d", false, "a  'b　c'  d"},
           // 0x81 as the second byte of a character, before "@".
           {"\x88\x81\x40", false, "\x88\x81\x40"},
           {"*入力ﾌｧｲﾙ\xE3\x80\x80=\xE3\x80\x80logs", true, "*入力ﾌｧｲﾙ   =   logs"},
       }) {
    EXPECT_EQ(withFullWidthBlanksAsBlanks(c.line, c.utf8), c.want) << c.line;
  }
}

}  // namespace yrn
