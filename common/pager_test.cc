#include "common/pager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace common {
namespace {

const std::string kPrompt = "[more]\b \b\b \b\b \b\b \b\b \b\b \b";

// Lines after which a prompt came, for `lines` paged lines.
std::string promptsAfter(int lines, int16_t pageLength, bool keyWait) {
  std::string out;
  Console con = captureConsole(&out);
  Pager pager{con, keyWait, pageLength};
  std::string where;
  for (int i = 1; i <= lines; ++i) {
    size_t before = out.size();
    pagedLine(pager, "x");
    if (out.find(kPrompt, before) != std::string::npos) {
      where += std::to_string(i) + " ";
    }
  }
  return where;
}

}  // namespace

TEST(Pager, PromptsAfterThe24thLineThenEvery23) {
  EXPECT_EQ(promptsAfter(80, 25, true), "24 47 70 ");
  EXPECT_EQ(promptsAfter(80, 25, false), "");
}

// On a terminal of 60 columns a line of 76 columns takes two rows: a page
// holds 12 of them, not 24.
TEST(Pager, CountsTheRowsOfLinesThatWrap) {
  struct Case { int16_t columns; size_t width; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {0, 76, "24 47 "},   // no terminal: a line is a row
           {90, 76, "24 47 "},
           {60, 76, "12 24 36 48 "},
           {60, 60, "24 47 "},  // exactly the width: one row
           {60, 121, "8 16 24 32 40 48 "},
           {60, 0, "24 47 "},
       }) {
    std::string out;
    Console con = captureConsole(&out);
    Pager pager{con, true, 25, 0, c.columns};
    std::string where;
    for (int i = 1; i <= 50; ++i) {
      const size_t before = out.size();
      pagedLine(pager, std::string(c.width, 'x'));
      if (out.find(kPrompt, before) != std::string::npos) {
        where += std::to_string(i) + " ";
      }
    }
    EXPECT_EQ(where, c.want) << c.columns << " " << c.width;
  }
}

// A line of pieces is one line: one step, its rows those of the whole.
TEST(Pager, ALineOfPiecesIsOneLine) {
  std::string out;
  Console con = captureConsole(&out);
  Pager pager{con, true, 25, 0, 60};
  const std::string half(38, 'x');
  std::string where;
  for (int i = 1; i <= 30; ++i) {
    const size_t before = out.size();
    pagedLineOf(pager, {"『", half, "", half.substr(2), "』"});
    if (out.find(kPrompt, before) != std::string::npos) where += std::to_string(i) + " ";
  }
  EXPECT_EQ(where, "12 24 ");
  EXPECT_EQ(out.substr(0, 80), "『" + half + half.substr(2) + "』\r\n");
}

TEST(Pager, ThePromptIsErasedWithSixTriples) {
  std::string out;
  std::string keys = "k";
  Console con = captureConsole(&out, &keys);
  Pager pager{con};
  morePrompt(pager);
  EXPECT_EQ(out, kPrompt);
  EXPECT_EQ(con.keyPos, 1u);  // the key was taken
}

// q at a prompt ends the paging: the rest comes without a prompt. Any
// other key, the end of input included, only turns the page.
TEST(Pager, QAtThePromptEndsThePaging) {
  struct Case { std::string keys; std::string want; };
  for (const Case& c : std::initializer_list<Case>{{"q", "24 "},
                                                   {"Q", "24 "},
                                                   {" q", "24 47 "},
                                                   {"x", "24 47 70 "},
                                                   {"", "24 47 70 "}}) {
    std::string out;
    Console con = captureConsole(&out, &c.keys);
    Pager pager{con, true, 25};
    std::string where;
    for (int i = 1; i <= 80; ++i) {
      const size_t before = out.size();
      pagedLine(pager, "x");
      if (out.find(kPrompt, before) != std::string::npos) where += std::to_string(i) + " ";
    }
    EXPECT_EQ(where, c.want) << '"' << c.keys << '"';
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 80) << '"' << c.keys << '"';
  }
}

}  // namespace common
