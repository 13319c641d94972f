/*
 * Checks the parts of the alert that need no file or console: the choice of shares, the state text
 * in both directions, and the directory and file names. Paths are plain arguments here, so the
 * tests depend on neither the environment nor the disk.
 */
#include "monitor/export/alert.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace yrn {

using namespace common;

// The second case sits on the boundary: 4000 * 100 equals 8000 * 50, while 80% would need 6400. In
// the last case both products are 0, so each threshold counts as reached.
TEST(Alert, TellsEachShareReachedOnce) {
  struct Case { int32_t total, budget; std::vector<int32_t> told, want; };
  for (const Case& c : std::initializer_list<Case>{
           {3999, 8000, {}, {}},
           {4000, 8000, {}, {50}},  // at the share counts, as at the budget
           {8000, 8000, {}, {50, 80, 100}},
           {8000, 8000, {50}, {80, 100}},
           {9000, 8000, {50, 80, 100}, {}},
           {0, 0, {}, {50, 80, 100}},  // a budget of 0 is reached at once, as on the screen
       }) {
    EXPECT_EQ(sharesToTell({50, 80, 100}, c.told, c.total, c.budget), c.want) << c.total;
  }
}

TEST(Alert, KeepsItsStateAsText) {
  const AlertState state{"/home/me/.yrn/YRN.CFG", {1994, 3, 1}, {1994, 3, 31}, {50, 80}};
  const std::string text = alertStateText(state);
  EXPECT_EQ(text,
            "yrn alert state 1\nconfig /home/me/.yrn/YRN.CFG\n"
            "period 1994-03-01 1994-03-31\ntold 50,80\n");
  const std::optional<AlertState> read = alertStateOf(text);
  // Asserted, not expected, because the lines below dereference the result.
  ASSERT_TRUE(read);
  EXPECT_EQ(read->config, state.config);
  EXPECT_EQ(read->start, state.start);
  EXPECT_EQ(read->end, state.end);
  EXPECT_EQ(read->told, state.told);
  // An empty path and an empty list of shares still make a valid state.
  EXPECT_EQ(alertStateOf("yrn alert state 1\nconfig \nperiod 1994-03-01 1994-03-31\ntold\n")
                ->told.size(),
            0u);
  // In turn: no heading, another heading, no period line, a date without its zeros that makes the
  // period line too short, a letter among the shares, and a line after the last.
  for (const char* broken : {"", "yrn alert state 2\n", "yrn alert state 1\nconfig x\n",
                             "yrn alert state 1\nconfig x\nperiod 1994-3-1 1994-03-31\ntold\n",
                             "yrn alert state 1\nconfig x\nperiod 1994-03-01 1994-03-31\ntold 5x\n",
                             "yrn alert state 1\nconfig x\nperiod 1994-03-01 1994-03-31\ntold\nmore\n"}) {
    EXPECT_FALSE(alertStateOf(broken)) << broken;
  }
}

TEST(Alert, KeepsItsStateWhereTheUserKeepsState) {
  EXPECT_EQ(alertStateDirectory("/state", "/home/me"), "/state/yrn");
  EXPECT_EQ(alertStateDirectory("", "/home/me"), "/home/me/.local/state/yrn");
  // A relative path gives the same answer as an unset one.
  EXPECT_EQ(alertStateDirectory("relative", "/home/me"), "/home/me/.local/state/yrn");
  EXPECT_EQ(alertStateDirectory("", ""), "");
  EXPECT_EQ(alertStateName("/a/YRN.CFG"), alertStateName("/a/YRN.CFG"));
  EXPECT_NE(alertStateName("/a/YRN.CFG"), alertStateName("/b/YRN.CFG"));
  // A run without a YRN.CFG still gets a usable file name.
  EXPECT_TRUE(alertStateName("").starts_with("alert-"));
}

}  // namespace yrn
