/*
 * Checks the usage bar as whole strings and the two ways of cutting a share down to a whole
 * percentage. usageRatio pairs an amount with its base; usageBar draws that ratio in a style,
 * while shownPercent and truncatedPercent give it as a number. The bar tests expect seven
 * characters of label, such as "[ 45%]:", and then 21 columns of scale. One table covers the three
 * styles at the edges of the range, and another covers where the filled part ends.
 */
#include "common/usage_bar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/support/screen_text.h"

namespace common {

TEST(UsageBar, ThreeStyles) {
  struct Case {
    int64_t amount, base;  // the share is amount / base × 100
    // Filled columns become "#", which hides the scale under them, so no escape sequence is
    // needed.
    const char* plain;
    // The scale stays readable; code 46 marks the filled columns and 44 the rest. A part with no
    // columns has no sequence: 44 is absent at 100 %, 46 at 0 %.
    const char* colour;
    const char* mono;
  };
  for (const Case& c : std::initializer_list<Case>{
           // 0.4 % rounds to 0: nothing filled.
           {4, 1000, "[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +",
            "[  0%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m",
            "[  0%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m"},
           // 0.5 % rounds half away from zero to 1: two columns.
           {5, 1000, "[  1%]:##･ ･ ･ ･ + ･ ･ ･ ･ +",
            "[  1%]:^[30;46m+ ^[30;44m･ ･ ･ ･ + ･ ･ ･ ･ +^[0m",
            "[  1%]:^[30;46m##^[30;44m･ ･ ･ ･ + ･ ･ ･ ･ +^[0m"},
           {450, 1000, "[ 45%]:##########+ ･ ･ ･ ･ +",
            "[ 45%]:^[30;46m+ ･ ･ ･ ･ ^[30;44m+ ･ ･ ･ ･ +^[0m",
            "[ 45%]:^[30;46m##########^[30;44m+ ･ ･ ･ ･ +^[0m"},
           // Just below 100 % stays 99: the last "+" is not filled.
           {995, 1000, "[ 99%]:####################+",
            "[ 99%]:^[30;46m+ ･ ･ ･ ･ + ･ ･ ･ ･ ^[30;44m+^[0m",
            "[ 99%]:^[30;46m####################^[30;44m+^[0m"},
           {1000, 1000, "[100%]:#####################",
            "[100%]:^[30;46m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m",
            "[100%]:^[30;46m#####################^[0m"},
           // A band above the usage: the percentage as it is, a full bar.
           {1500, 1000, "[150%]:#####################",
            "[150%]:^[30;46m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m",
            "[150%]:^[30;46m#####################^[0m"},
           // Only the last three characters of the percentage show.
           {12340, 1000, "[234%]:#####################",
            "[234%]:^[30;46m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m",
            "[234%]:^[30;46m#####################^[0m"},
           {-50, 1000, "[ -5%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +",
            "[ -5%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m",
            "[ -5%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m"},
           // No usage beyond the base charge: every share is 0.
           {300, 0, "[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +",
            "[  0%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m",
            "[  0%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m"},
       }) {
    const UsageRatio r = usageRatio(c.amount, c.base);
    EXPECT_EQ(usageBar(r, kBarPlain), screenText(c.plain)) << c.amount;
    EXPECT_EQ(usageBar(r, kBarColour), screenText(c.colour)) << c.amount;
    EXPECT_EQ(usageBar(r, kBarMono), screenText(c.mono)) << c.amount;
  }
}

// A tens digit t fills 2t + 1 columns and a nonzero ones digit one more: 20 gives 5, 21 gives 6.
// Zero is the exception and fills none.
TEST(UsageBar, FillsTheLeadingColumnsByTensAndOnes) {
  struct Case { int64_t percent; size_t filled; };
  for (const Case& c : std::initializer_list<Case>{
           {1, 2}, {9, 2}, {10, 3}, {11, 4}, {19, 4}, {20, 5}, {21, 6},
           {90, 19}, {91, 20}}) {
    const std::string bar = usageBar(usageRatio(c.percent, 100), kBarPlain);
    // The search starts after the label and gives a position in the whole string, hence 7 on both
    // sides. It needs an unfilled column to stop at, so the table ends below 100.
    EXPECT_EQ(bar.find_first_not_of('#', 7), 7 + c.filled) << c.percent;
  }
}

// 1999 / 2000 is 99.95 %, yet 99 is wanted: 100 is kept for a share that reaches it. With a
// negative base the signs cancel or carry over, so -3 / -8 is 37.5 % and gives 38.
TEST(ShownPercent, RoundsHalfAwayFromZeroExactly) {
  struct Case { int64_t amount, base, want; };
  for (const Case& c : std::initializer_list<Case>{
           // 1 / 8 = 12.5 % exactly; 1 / 3 = 33.33 %.
           {1, 8, 13}, {-1, 8, -13}, {1, 3, 33}, {2, 3, 67},
           {1999, 2000, 99}, {-3, -8, 38}, {3, -8, -38}}) {
    EXPECT_EQ(shownPercent(usageRatio(c.amount, c.base)), c.want)
        << c.amount << "/" << c.base;
  }
}

TEST(TruncatedPercent, CutsTowardZero) {
  EXPECT_EQ(truncatedPercent(usageRatio(1, 3)), 33);
  EXPECT_EQ(truncatedPercent(usageRatio(-1, 3)), -33);
  // -66.67 % loses its fraction and gives -66, where rounding would give -67.
  EXPECT_EQ(truncatedPercent(usageRatio(2, -3)), -66);
  EXPECT_EQ(truncatedPercent(usageRatio(5, 0)), 0);
}

}  // namespace common
