/*
 * Checks the column formatters and the rounding by tables of input and expected text. Most cases
 * probe a limit: a text just fitting or just too wide, the fill of 79 blanks, the ends of the
 * 32-bit range. The expected full-width texts are compared byte by byte, so the tests rely on the
 * compiler storing string literals in Shift-JIS.
 */
#include "common/display.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace common {

// INT32_MIN is included because its positive counterpart doesn't fit in 32 bits.
TEST(DecimalText, WritesSignAndDigits) {
  struct Case { int32_t n; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {0, "0"}, {7, "7"}, {-55, "-55"}, {1993, "1993"},
           {INT32_MIN, "-2147483648"}, {INT32_MAX, "2147483647"}}) {
    EXPECT_EQ(decimalText(c.n), c.want) << c.n;
  }
}

TEST(FullWidthText, ConvertsTheTableAndDropsTheRest) {
  struct Case { const char* text; std::string want; };
  // "/" and "*" turn into the signs for division and multiplication. Blanks, letters and
  // characters already of two bytes have no entry in the table and vanish.
  for (const Case& c : std::initializer_list<Case>{
           {"1 2", "１２"},
           {"-1234", "－１２３４"},
           {"+.,/*", "＋．，÷×"},
           {"0123456789", "０１２３４５６７８９"},
           {"ab円", ""},
           {"", ""}}) {
    EXPECT_EQ(fullWidthText(c.text), c.want) << c.text;
  }
  // The exact code-page bytes of the table.
  EXPECT_EQ(fullWidthText("09+-.,/*"),
            "\x82\x4F\x82\x58\x81\x7B\x81\x7C\x81\x44\x81\x43\x81\x80\x81\x7E");
}

TEST(FullWidthNumber, FallsBackToAsciiWhenTooWide) {
  struct Case { const char* text; int limit; std::string want; };
  // At limit 5, "12" needs 4 bytes and is converted, while "123" would need 6. A limit of 0 or
  // below switches the check off.
  for (const Case& c : std::initializer_list<Case>{
           {"-1234", 13, "－１２３４"},
           {"1234567", 13, "1234567"},
           {"123456", 13, "１２３４５６"},
           {"12", 5, "１２"},
           {"123", 5, "123"},
           {"5", 1, "5"},
           {"12345678", 0, "１２３４５６７８"},
           {"12", -1, "１２"}}) {
    EXPECT_EQ(fullWidthNumber(c.text, c.limit), c.want)
        << c.text << " " << c.limit;
  }
  // Five characters of two bytes each, which shows that the width counts bytes.
  EXPECT_EQ(fullWidthNumber("-1234", 13).size(), 10u);
}

TEST(RightFit, PadsOrKeepsTheEnd) {
  struct Case { std::string text; size_t width; std::string want; };
  // The two full-width digits fill 4 of the 6 bytes, which leaves room for two blanks.
  for (const Case& c : std::initializer_list<Case>{
           {"123456789012345", 13, "3456789012345"},
           {"", 13, std::string(13, ' ')},
           {"42", 5, "   42"},
           {"12345", 5, "12345"},
           {"１２", 6, "  １２"}}) {
    EXPECT_EQ(rightFit(c.text, c.width), c.want) << c.text;
  }
  // The fill ends at 79 blanks, so a width of 90 gives 80 bytes.
  EXPECT_EQ(rightFit("x", 90), std::string(79, ' ') + "x");
}

TEST(LeftFit, PadsOrCutsTheEnd) {
  struct Case { std::string text; size_t width; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"abc", 5, "abc  "}, {"abcdef", 4, "abcd"}, {"", 3, "   "},
           {"abc", 3, "abc"}, {"abc", 0, ""}}) {
    EXPECT_EQ(leftFit(c.text, c.width), c.want) << c.text;
  }
  // The same bound of 79 blanks, here on the right.
  EXPECT_EQ(leftFit("x", 100), "x" + std::string(79, ' '));
}

TEST(InField, RightAlignsAndNeverCuts) {
  struct Case { const char* text; size_t width; const char* want; };
  // "123456" comes back whole from a field of 5, where rightFit would drop its first digit.
  for (const Case& c : std::initializer_list<Case>{
           {"12", 5, "   12"}, {"123456", 5, "123456"}, {"", 2, "  "},
           {"abc", 3, "abc"}}) {
    EXPECT_EQ(inField(c.text, c.width), c.want) << c.text;
  }
}

TEST(TwoDigits, KeepsTheLastTwo) {
  struct Case { int32_t n; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {5, "05"}, {0, "00"}, {12, "12"}, {123, "23"}, {1993, "93"}}) {
    EXPECT_EQ(twoDigits(c.n), c.want) << c.n;
  }
}

TEST(DurationText, FillsTenColumns) {
  struct Case { int32_t seconds; const char* want; };
  // Negative times count as zero. From 360000 on, the hours have three digits and the trailing
  // blank gives way to them; at 3600000 the ten columns are full.
  for (const Case& c : std::initializer_list<Case>{
           {0, "     0:00 "},
           {-5, "     0:00 "},
           {INT32_MIN, "     0:00 "},
           {9, "     0:09 "},
           {75, "     1:15 "},
           {600, "    10:00 "},
           {3600, "  1:00:00 "},
           {3725, "  1:02:05 "},
           {35999, "  9:59:59 "},
           {36000, " 10:00:00 "},
           {360000, " 100:00:00"},
           {3600000, "1000:00:00"}}) {
    EXPECT_EQ(durationText(c.seconds), c.want) << c.seconds;
  }
}

TEST(RoundToDigit, RoundsToPowersOfTen) {
  constexpr Rounding kUp = Rounding::Up, kDown = Rounding::TowardZero;
  struct Case { int32_t value; int digit; Rounding rounding; int32_t want; };
  // Digit 0 rounds like digit 1, so 1231 gives 1240. INT32_MAX would round up to 2147483650, which
  // doesn't fit, and so stays as it is.
  for (const Case& c : std::initializer_list<Case>{
           {1230, 1, kUp, 1230}, {1231, 1, kUp, 1240}, {1239, 1, kDown, 1230},
           // Up is up for losses too: never more than one step away.
           {-55, 1, kUp, -50}, {-5, 1, kUp, 0}, {-345, 1, kUp, -340},
           {-550, 1, kUp, -550}, {-1201, 2, kUp, -1200},
           {-55, 1, kDown, -50}, {1231, 0, kUp, 1240},
           {1201, 2, kUp, 1300}, {1299, 2, kDown, 1200}, {0, 1, kUp, 0},
           {INT32_MAX, 1, kUp, INT32_MAX}}) {
    EXPECT_EQ(roundToDigit(c.value, c.digit, c.rounding), c.want)
        << c.value << " " << c.digit << " " << (c.rounding == kUp ? "up" : "toward zero");
  }
}

}  // namespace common
