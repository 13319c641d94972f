/*
 * Checks the calendar functions against known dates, mostly through small tables of cases run in a
 * loop. The cases sit at the edges where the code changes its path: leap centuries, the ends of
 * months and years, and the pivot of two-digit years.
 */
#include "common/date.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace common {
namespace {

// to_string widens the one-byte month and day to int, so they print as numbers and not as
// characters.
std::string dateText(Date d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

}  // namespace

TEST(DayOfWeek, CountsFromSunday) {
  struct Case {
    Date date;
    int want;
  };
  // January and February dates take the branch that moves them into the year before: 1995-01-01 is
  // reckoned as month 13 of 2394, h is 1, and (1 + 6) % 7 gives 0, a Sunday.
  for (const Case& c : std::initializer_list<Case>{
           {{1994, 5, 4}, 3}, {{1990, 5, 6}, 0}, {{1990, 5, 5}, 6},
           {{2000, 2, 29}, 2}, {{1900, 3, 1}, 4}, {{1996, 2, 29}, 4},
           {{1995, 1, 1}, 0}, {{1993, 3, 5}, 5}, {{1994, 3, 19}, 6},
           {{1999, 12, 31}, 5}, {{2000, 1, 1}, 6}}) {
    EXPECT_EQ(dayOfWeek(c.date), c.want)
        << dateText(c.date);
  }
}

TEST(MonthLengths, FollowTheGregorianLeapYears) {
  for (int year : {1996, 2000, 1992, 2400}) EXPECT_TRUE(isLeapYear(year)) << year;
  // 1900 and 2100 divide by 100 but not by 400, unlike 2000 and 2400 above.
  for (int year : {1900, 1995, 2100, 1993}) EXPECT_FALSE(isLeapYear(year)) << year;

  struct Case {
    int year, month, want;
  };
  for (const Case& c : std::initializer_list<Case>{{1996, 2, 29},
                                                    {1995, 2, 28},
                                                    {2000, 2, 29},
                                                    {1900, 2, 28},
                                                    {1995, 4, 30},
                                                    {1995, 1, 31},
                                                    {1995, 12, 31}}) {
    EXPECT_EQ(daysInMonth(c.year, c.month), c.want) << c.year << "-" << c.month;
  }
}

TEST(PreviousDay, CrossesMonthsAndYears) {
  struct Case {
    Date date, want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{1996, 3, 1}, {1996, 2, 29}},
           {{1995, 3, 1}, {1995, 2, 28}},
           {{1995, 1, 1}, {1994, 12, 31}},
           {{1994, 5, 1}, {1994, 4, 30}},
           {{1994, 5, 15}, {1994, 5, 14}}}) {
    EXPECT_EQ(previousDay(c.date), c.want);
  }
}

TEST(Date, ComparesAcrossTheCentury) {
  // The inner parentheses keep the macro from splitting its arguments at the commas within the
  // braces.
  EXPECT_LT((Date{1999, 12, 31}), (Date{2000, 1, 1}));
  EXPECT_LT((Date{1993, 2, 28}), (Date{1993, 3, 1}));
  EXPECT_EQ((Date{2026, 3, 1}), (Date{2026, 3, 1}));
}

TEST(FullYearOf, ReadsTwoDigitYearsFrom1980To2079) {
  // 79 and 80 are the two sides of the pivot.
  EXPECT_EQ(fullYearOf(80), 1980);
  EXPECT_EQ(fullYearOf(99), 1999);
  EXPECT_EQ(fullYearOf(0), 2000);
  EXPECT_EQ(fullYearOf(79), 2079);
}

}  // namespace common
