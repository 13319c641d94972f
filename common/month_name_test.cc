/*
 * Checks that month names are read from their first three bytes in any case.
 */
#include "common/month_name.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace common {

TEST(MonthFromName, ReadsEnglishNamesInAnyCase) {
  struct Case { const char* name; int want; };
  // "JA" is too short, and " JA" fails because a leading blank isn't skipped.
  for (const Case& c : std::initializer_list<Case>{
           {"JAN", 1}, {"jan", 1}, {"Jan", 1}, {"FEB", 2}, {"mAr", 3},
           {"APR", 4}, {"MAY", 5}, {"JUN", 6}, {"JUL", 7}, {"AUG", 8},
           {"SEP", 9}, {"OCT", 10}, {"NOV", 11}, {"dec", 12},
           {"DECEMBER", 12}, {"JA", 0}, {"", 0}, {"XYZ", 0}, {" JA", 0},
           {"一月", 0}}) {
    EXPECT_EQ(monthFromName(c.name), c.want) << c.name;
  }
}

}  // namespace common
