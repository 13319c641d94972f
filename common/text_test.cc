#include "common/text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace common {

TEST(TextToNumber, AcceptsWholeNumbersOnly) {
  struct Case { const char* text; int32_t want; };
  for (const Case& c : std::initializer_list<Case>{
           {" 42", 42}, {"42 ", 0}, {"-7", -7}, {"+7", 7}, {"$1F", 31},
           {"$1f", 31}, {"  $ff", 255}, {"12a", 0}, {"", 0}, {"   ", 0},
           {"-", 0}, {"+", 0}, {"$", 0}, {"-$1F", 0}, {"$G", 0},
           {"\t5", 0}, {"007", 7}, {"1 2", 0}, {"2147483647", 2147483647},
           {"-2147483648", INT32_MIN}, {"2147483648", 0}, {"-2147483649", 0},
           {"$7FFFFFFF", 2147483647}, {"$80000000", 0},
           {"99999999999999999999", 0}}) {
    EXPECT_EQ(textToNumber(c.text), c.want) << '"' << c.text << '"';
  }
}

TEST(ToUpperSjis, UpperCasesSingleBytesOnly) {
  struct Case { std::string text; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"no", "NO"},
           {"Jan 1993", "JAN 1993"},
           {"a~{", "A~{"},
           // Double-byte characters whose second bytes are a and z.
           {"\x83" "a\x83z", "\x83" "a\x83z"},
           {"ヂホ", "ヂホ"},
           // Half-width katakana are single bytes and copied.
           {"ｶﾅa", "ｶﾅA"},
           // 0x7F and 0xE0 start double-byte characters.
           {"\x7F" "a" "b", "\x7F" "aB"},
           {"\xE0" "a" "b", "\xE0" "aB"},
           // A lead byte at the very end is copied alone.
           {"x\x83", "X\x83"},
           {"\x01" "a", "\x01" "A"}}) {
    EXPECT_EQ(toUpperSjis(c.text), c.want) << c.text;
  }
}

TEST(DigitsOnly, KeepsAsciiDigits) {
  EXPECT_EQ(digitsOnly("180秒"), "180");
  EXPECT_EQ(digitsOnly("\\1,230"), "1230");
  EXPECT_EQ(digitsOnly("１２"), "");
  EXPECT_EQ(digitsOnly(""), "");
}

TEST(EndsWithSeparator, SeesBothSeparatorsAndDoubleByteEnds) {
  struct Case { std::string text; bool want; };
  for (const Case& c : std::initializer_list<Case>{
           {"A:\\", true}, {"logs/", true}, {"logs", false}, {"", false},
           {"表", true},  // second byte 0x5C
           {"A:\\X", false}}) {
    EXPECT_EQ(endsWithSeparator(c.text), c.want) << c.text;
  }
}

TEST(AddSeparator, AppendsTheSeparatorOfThePath) {
  struct Case { std::string text; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"A:\\WTERM", "A:\\WTERM\\"},
           {"A:\\", "A:\\"},
           {"logs", "logs/"},
           {"/home/me/logs", "/home/me/logs/"},
           {"/home/me/logs/", "/home/me/logs/"},
           {"a\\b/c", "a\\b/c/"},
           {"C:", "C:/"},
           {"表", "表"},
           // A 0x5C inside a double-byte character is no DOS separator.
           {"ソフト", "ソフト/"},
           // A path is never cut at 255 bytes.
           {std::string(300, 'd'), std::string(300, 'd') + "/"},
           {"", ""}}) {
    EXPECT_EQ(addSeparator(c.text), c.want) << c.text;
  }
}

TEST(DropLastChars, CutsTheEnd) {
  EXPECT_EQ(dropLastChars("WTERM.TEL", 4), "WTERM");
  EXPECT_EQ(dropLastChars("abc", 0), "abc");
  EXPECT_EQ(dropLastChars("abc", 3), "");
  EXPECT_EQ(dropLastChars("abc", 9), "");
}

// A position on the last byte gives false, even when that byte is c.
TEST(HasCharAfter, LooksFromThePosition) {
  struct Case { const char* text; size_t p; char c; bool want; };
  for (const Case& c : std::initializer_list<Case>{
           {"a'b'", 3, '\'', true}, {"a'b'", 4, '\'', false},
           {"ab", 2, 'b', false}, {"ab", 1, 'b', true},
           {"a'b", 3, '\'', false}, {"'ab", 2, '\'', false},
           {"'ab", 1, '\'', true}, {"abc", 4, 'c', false},
           {"abc", 0, 'a', false}, {"", 1, 'a', false}}) {
    EXPECT_EQ(hasCharAfter(c.text, c.p, c.c), c.want)
        << c.text << " " << c.p;
  }
}

TEST(ListElement, SplitsAtSemicolons) {
  struct Case { const char* list; int n; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {"A;B;C", 1, "A"}, {"A;B;C", 3, "C"}, {"A;B;C", 4, ""},
           {"A;;C", 2, ""}, {"A;;C", 3, "C"}, {"A;B;", 3, ""},
           {"A;B;", 2, "B"}, {"", 1, ""}, {"C:\\CCT\\", 1, "C:\\CCT\\"},
           {"A;B", 0, ""}}) {
    EXPECT_EQ(listElement(c.list, c.n), c.want) << c.list << " " << c.n;
  }
}

TEST(FieldOf, SplitsConfigurationLines) {
  struct Case { const char* line; int n; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {"   ", 1, ""},
           {"   ", 2, ""},
           {"", 1, ""},
           {"x  'y z'  w", 1, "x"},
           {"x  'y z'  w", 2, "y z"},
           {"x  'y z'  w", 3, "w"},
           {"x  'y z'  w", 4, ""},
           {"*Parvox = 'C:\\TOOLS DIR\\X.EXE' -A", 3, "C:\\TOOLS DIR\\X.EXE"},
           {"*Parvox = 'C:\\TOOLS DIR\\X.EXE' -A", 4, "-A"},
           {"a'b''c'd", 1, "ab'cd"},
           {"\t a\tb ", 2, "b"},
           // A quote that is never closed is dropped.
           {"it's fine", 1, "its"},
           {"it's fine", 2, "fine"},
           // The other quote is an ordinary byte inside a section.
           {"\"a 'b\" c", 1, "a 'b"},
           {"\"a 'b\" c", 2, "c"},
           // A doubled quote outside a section is one quote.
           {"''", 1, "'"},
           {"a\"\"b", 1, "a\"b"},
           // A section closed by the last byte of the line, and a quote
           // just before the last byte that nothing closes.
           {"a 'b'", 2, "b"},
           {"a'b", 1, "ab"},
           // A quote with no partner later on opens no section.
           {"'a b' 'c d", 2, "c"},
           // A section whose closing quote was taken as a doubled one runs
           // to the end of the line.
           {"'a''b c", 1, "a'b c"},
           // Quoted blanks of an unwanted field never split it.
           {"'a b' c", 2, "c"},
           {"p\"q r\"s t", 1, "pq rs"},
           {"p\"q r\"s t", 2, "t"},
           {"a b", 0, ""}}) {
    EXPECT_EQ(fieldOf(c.line, c.n), c.want) << c.line << " " << c.n;
  }
}

TEST(RightFitWith, GivesExactWidth) {
  struct Case { const char* text; char fill; size_t width; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {"5", '0', 2, "05"}, {"1993", '0', 2, "93"}, {"12", '0', 3, "012"},
           {"12", '0', 2, "12"}, {"", '0', 3, "000"}, {"abc", ' ', 0, ""}}) {
    EXPECT_EQ(rightFitWith(c.text, c.fill, c.width), c.want) << c.text;
  }
  // At most 79 fill bytes are ever added.
  EXPECT_EQ(rightFitWith("x", '0', 100), std::string(79, '0') + "x");
}

TEST(CutText, KeepsAtMost255Bytes) {
  EXPECT_EQ(cutText(std::string(300, 'a')), std::string(255, 'a'));
  EXPECT_EQ(cutText("abc"), "abc");
  EXPECT_EQ(listElement(std::string(300, 'b') + ";c", 1).size(), 255u);
}

}  // namespace common
