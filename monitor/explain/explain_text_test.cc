#include "monitor/explain/explain_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace yrn {
namespace {

TEST(ExplainText, CsvFieldsQuotedOnlyWhenTheyMustBe) {
  struct Case {
    std::string text, want;
  };
  for (const Case& c : std::initializer_list<Case>{{"PC-VAN", "PC-VAN"},
                                                   {"", ""},
                                                   {"a,b", "\"a,b\""},
                                                   {"say \"hi\"", "\"say \"\"hi\"\"\""},
                                                   {"a\rb", "\"a\rb\""}}) {
    EXPECT_EQ(csvField(c.text), c.want) << c.text;
  }
  EXPECT_EQ(csvRow({"a", "b,c", ""}), "a,\"b,c\",\n");
}

TEST(ExplainText, FitsWholeCharactersToColumns) {
  // "ｱ" is one byte and one column, "あ" two of each (Shift-JIS).
  EXPECT_EQ(fitColumns("ab", 4), "ab  ");
  EXPECT_EQ(fitColumns("abcdef", 4), "abcd");
  EXPECT_EQ(fitColumns("a\x82\xa0", 2), "a ");  // あ does not fit in the last column
  EXPECT_EQ(fitColumns("\x82\xa0\x82\xa0", 3), "\x82\xa0 ");
  EXPECT_EQ(cutColumns("\xb1\xb1\xb1", 2), "\xb1\xb1");
}

TEST(ExplainText, LogTextInEitherEncodingWithoutControls) {
  // A log saved as UTF-8 shows as the same characters in Shift-JIS.
  EXPECT_EQ(logTextSjis("\xe3\x81\x82x"), "\x82\xa0x");
  EXPECT_EQ(logTextSjis("\x82\xa0x"), "\x82\xa0x");
  EXPECT_EQ(logTextSjis("a\x1b[2J\tb\x7f"), "a?[2J\tb?");
  EXPECT_EQ(logTextUtf8("\x82\xa0", true), "\xe3\x81\x82");
  EXPECT_EQ(logTextUtf8("\xe3\x81\x82\x1b", false), "\xe3\x81\x82\x1b");
  EXPECT_EQ(logTextUtf8("\xe3\x81\x82\x1b", true), "\xe3\x81\x82?");
  EXPECT_EQ(withoutTrailingBlanks("PC-VAN   "), "PC-VAN");
  EXPECT_EQ(withoutTrailingBlanks("   "), "");
}

TEST(ExplainText, IsoDates) {
  EXPECT_EQ(isoDate({1994, 3, 5}), "1994-03-05");
  EXPECT_EQ(isoDate({994, 12, 31}), "0994-12-31");
}

}  // namespace
}  // namespace yrn
