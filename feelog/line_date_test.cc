/*
 * Checks the dating of lines from the smallest step up: a field to digits, digits to a date, then
 * whole lines through `lineDate`. The whole lines are mostly built from pairs of a starting
 * column, counted from 1, and the text that stands there, so a case shows just the marks and dates
 * that matter to it.
 */
#include "feelog/line_date.h"

#include <gtest/gtest.h>

#include "feelog/test_lines.h"

namespace feelog {
using namespace common;

// The lengths matter as much as the digits: "05/03/01" stays at six, to be given its century
// later, while " 3/03/01" has a blank in its year and comes out at eight. "abc" and the empty
// field match no shape.
TEST(NormaliseDate, ReadsEveryShapeAsDigits) {
  struct Case { const char* field; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {"1993/03/01", "19930301"},
           {"2026/02/27", "20260227"},
           {"Wed Mar 03 12:34:56 1993", "19930303"},
           {"Sat Jan 01 00:00:01 2000", "20000101"},
           {"93-03-01", "930301"},
           {"93/03/01", "930301"},
           {"93/ 3/ 1", "930301"},
           {"05/03/01", "050301"},
           {" 3/03/01", "19030301"},
           {"1993/03", "19930300"},
           {"abc", "000000"},
           {"", "000000"}}) {
    // The quotes make a leading blank or an empty field visible in a failure message.
    EXPECT_EQ(normaliseDate(c.field), c.want) << '"' << c.field << '"';
  }
}

// 79 and 80 stand on either side of the century split, giving 2079 and 1980. With eight digits the
// year is kept as written, so 1905 stays 1905 although a bare 05 would be 2005.
TEST(DateFromDigits, TakesSixOrEightDigitsOnly) {
  struct Case { const char* digits; Date want; };
  for (const Case& c : std::initializer_list<Case>{{"930301", {1993, 3, 1}},
                                                   {"800101", {1980, 1, 1}},
                                                   {"991231", {1999, 12, 31}},
                                                   {"000101", {2000, 1, 1}},
                                                   {"790615", {2079, 6, 15}},
                                                   {"20260301", {2026, 3, 1}},
                                                   {"19050301", {1905, 3, 1}}}) {
    Date d;
    // Stops the test here on failure, since `d` would then hold no date worth comparing.
    ASSERT_TRUE(dateFromDigits(c.digits, d)) << c.digits;
    EXPECT_EQ(d, c.want) << c.digits;
  }
  Date d;
  // "93/301" has an accepted length and fails on its slash; "2026030a" fails only at its last
  // byte.
  for (const char* bad : {"", "9303", "9303011", "93/301", "2026030a"}) {
    EXPECT_FALSE(dateFromDigits(bad, d)) << bad;
  }
}

TEST(LineDate, DatesEveryFormatItKnows) {
  struct Case { std::string line; Date want; const char* what; };
  // Several layouts appear with years before and after 2000, to check that 93 becomes 1993 while
  // 00 and 05 become 2000 and 2005. In "93/ 3/ 1" the blanks are not digits, yet month and day
  // must still come out as 3 and 1.
  for (const Case& c : std::initializer_list<Case>{
           {wtermLine("1993/02/27"), {1993, 2, 27}, "WTERM.TEL"},
           {wtermLine("2026/02/27"), {2026, 2, 27}, "WTERM.TEL after 1999"},
           {placed({{1, "Wed Mar 03 12:34:56 1993"}, {41, "yen"}}), {1993, 3, 3}, "ET.REC"},
           {placed({{1, "93/03/01"}, {9, "("}, {25, "["}}), {1993, 3, 1}, "KT.TEL"},
           {placed({{1, "00/01/05"}, {9, "("}, {25, "["}}), {2000, 1, 5}, "KT.TEL of 2000"},
           {placed({{1, "NIFTY"}, {23, "05-03-01 12:00:00 - 05-03-01 12:10:00"}}),
            {2005, 3, 1}, "ACCESS.LOG-like of 2005"},
           {placed({{1, "NIFTY"}, {23, "93-03-01 12:00:00 - 93-03-01 12:10:00"}}),
            {1993, 3, 1}, "ACCESS.LOG-like"},
           {placed({{1, "1993"}, {6, "04"}, {9, "05"}}), {1993, 4, 5}, "year first"},
           {placed({{1, "2026/04/05 notes"}}), {2026, 4, 5}, "year first after 1999"},
           {placed({{34, "93/03/01"}, {45, ":"}, {61, "x"}}), {1993, 3, 1}, "MYLOG.DAT-like"},
           {placed({{1, "93/03/02"}, {16, ":"}, {25, ":"}, {40, "円"}}), {1993, 3, 2}, "KTX.LOG"},
           {placed({{1, "93/ 3/ 1"}, {9, "("}, {25, "["}}), {1993, 3, 1}, "blanks in the date"}}) {
    LineDate got = lineDate(c.line);
    EXPECT_TRUE(got.dated) << c.what;
    EXPECT_EQ(got.date, c.want) << c.what;
  }
}

TEST(LineDate, LeavesOtherLinesUndated) {
  // "0000/00/00" begins with four digits like a real year, but its digits are all zeros, which
  // counts as no date.
  for (const std::string& line : {std::string(""), std::string("=== PHONE LOG ==="),
                                  placed({{1, "ab"}, {25, "-"}}), placed({{1, "0000/00/00"}})}) {
    EXPECT_FALSE(lineDate(line).dated) << '"' << line << '"';
  }
}

TEST(LineDate, DatesALongLineFromItsFirstBytes) {
  // The added 300 bytes alone take the line past the 255 that count; the date must survive the
  // cut.
  std::string line = wtermLine("1993/02/27") + std::string(300, 'x');
  EXPECT_EQ(lineDate(line).date, (Date{1993, 2, 27}));
}

TEST(LineDate, TakesTheParsersDateForTheLinesItKnows) {
  // ACCESS.LOG calls to services whose names look like dates.
  auto access = [](const std::string& name) {
    return placed({{1, name}, {23, "93-03-01"}, {32, "12:00:00"}, {42, "93-03-01"},
                   {51, "12:10:00"}, {61, "00:10:00"}});
  };
  // "1999NET" begins with four digits, and `normaliseDate` would make 19990000 of it. The expected
  // 1993 shows that the date columns win over the name.
  for (const std::string& name : {std::string("1999NET"), std::string("AB")}) {
    LineDate got = lineDate(access(name));
    EXPECT_TRUE(got.dated) << name;
    EXPECT_EQ(got.date, (Date{1993, 3, 1})) << name;
  }
  // PHONE.TXT, dated by its columns 31-40.
  std::string phone = placed({{1, "0312345678"}, {31, "2026/03/05"}, {41, "(木)"},
                              {46, "13:00:00"}, {54, "～"}, {56, "13:05:00"}});
  // The number in front also starts with four digits; read as a date it would give 03124578, the
  // year 312.
  EXPECT_EQ(lineDate(phone).date, (Date{2026, 3, 5}));
}

}  // namespace feelog
