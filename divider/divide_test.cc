/*
 * Table-driven checks of the two functions that route the log's lines between the split part and
 * the log. The first test sets a date against a cut-off in whereLineGoes alone; the second hands
 * routeNextLine a ready-made answer and checks both the place it returns and the flag it leaves
 * behind.
 */
#include "divider/divide.h"

#include <gtest/gtest.h>

namespace sab_len {
using namespace common;
using feelog::LineDate;

TEST(WhereLineGoes, OldLinesOutNewLinesStay) {
  // The cut-off day is the first that stays: 1993-02-28 goes to the split part, 1993-03-01 does
  // not.
  const Date cut{1993, 3, 1};
  const LineDate older{true, {1993, 2, 28}}, same{true, {1993, 3, 1}},
      newer{true, {2026, 1, 1}}, undated{};
  struct Case { LineDate date; bool hasCutOff; bool metNewer; LineGoes want; const char* what; };
  for (const Case& c : std::initializer_list<Case>{
           {older, true, false, LineGoes::Split, "older"},
           {older, true, true, LineGoes::Split, "older after a newer one"},
           {same, true, false, LineGoes::Log, "on the cut-off"},
           {newer, true, false, LineGoes::Log, "newer"},
           {undated, true, false, LineGoes::Split, "undated at the start"},
           {undated, true, true, LineGoes::Log, "undated after a newer one"},
           {older, false, false, LineGoes::Log, "no cut-off"},
           {undated, false, false, LineGoes::Log, "no cut-off, undated"}}) {
    EXPECT_EQ(whereLineGoes(c.date, c.hasCutOff, cut, c.metNewer), c.want) << c.what;
  }
}

TEST(RouteNextLine, KeepsAnOpenUndatedLineAndRemembersANewerOne) {
  const LineDate older{true, {1993, 2, 28}}, newer{true, {1993, 3, 1}}, undated{};
  struct Case {
    LineGoes byDate; LineDate date; bool open; LineGoes want; bool metNewer; const char* what;
  };
  // Only `open` differs between the two undated Split rows: it turns the line back to the log, yet
  // metNewer stays false, since only a dated line may set it.
  for (const Case& c : std::initializer_list<Case>{
           {LineGoes::Split, older, false, LineGoes::Split, false, "older"},
           {LineGoes::Split, older, true, LineGoes::Split, false, "older, open"},
           {LineGoes::Log, newer, false, LineGoes::Log, true, "newer"},
           {LineGoes::Split, undated, false, LineGoes::Split, false, "undated"},
           {LineGoes::Split, undated, true, LineGoes::Log, false, "undated, open"},
           {LineGoes::Log, undated, false, LineGoes::Log, false, "undated after a newer one"}}) {
    // Fresh for each row, so the flag checked below is the work of this one call.
    bool metNewer = false;
    EXPECT_EQ(routeNextLine(c.byDate, c.date, c.open, metNewer), c.want) << c.what;
    EXPECT_EQ(metNewer, c.metNewer) << c.what;
  }
}

}  // namespace sab_len
