#include "platform/encoding_sjis_to_utf8.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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
