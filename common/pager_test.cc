#include "common/pager.h"

#include <gtest/gtest.h>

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

TEST(Pager, ThePromptIsErasedWithSixTriples) {
  std::string out;
  std::string keys = "k";
  Console con = captureConsole(&out, &keys);
  Pager pager{con};
  morePrompt(pager);
  EXPECT_EQ(out, kPrompt);
  EXPECT_EQ(con.keyPos, 1u);  // the key was taken
}

}  // namespace common
