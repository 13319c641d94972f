#include "feelog/unreadable_reason.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace feelog {
namespace {

TEST(UnreadableReason, TellsTheLikeliestCause) {
  using enum UnreadableReason;
  struct Case {
    std::string line;
    UnreadableReason want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"WTERM header line", NoFormat},
           {"NO CARRIER", NoFormat},
           {"", NoFormat},
           // ET.REC's columns with a month name that is no month.
           {"Fri ??? 00 00:00:00 1994  00:00:00  0000yen  ASCII-NET", NotADate},
           // WTERM.TEL cut before its "  [" at column 21.
           {"1994/03/12  23:4", CutShort},
           {"94/03/07(Mon) 22:1", CutShort},
           // The date's separators stand, a field between them is no number.
           {"1994/0x/12  23:40:00  [00:01:00]", NotANumber},
           // ACCESS.LOG's dates are separated by "-".
           {"ASCII-NET             94-0x-07 21:00:00 - 94-03-07 21:05:00", NotANumber},
           {"ASCII-NET             94-03-07 21:00:00", CutShort},
           {"ASCII-NET             94/03/07 21:00:00", NoFormat},
       }) {
    EXPECT_EQ(unreadableReason(c.line), c.want) << c.line;
  }
}

TEST(UnreadableReason, NamesEachCause) {
  using enum UnreadableReason;
  for (UnreadableReason r : {NoFormat, NotADate, NotANumber, CutShort}) {
    EXPECT_STRNE(reasonName(r), "");
    EXPECT_STRNE(reasonLabel(r), "");
  }
}

}  // namespace
}  // namespace feelog
