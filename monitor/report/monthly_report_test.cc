#include "monitor/report/monthly_report.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/support/scratch_dir.h"

namespace yrn {

TEST(CutAtEndMark, CutsAtTheFirstMarkOfTheLast128Bytes) {
  const std::string page(200, 'x');
  struct Case { std::string before; std::string after; };
  for (const Case& c : std::initializer_list<Case>{
           {"report\r\n\x1A", "report\r\n"},
           {"report\r\n\x1A\x1A\x1A", "report\r\n"},
           {"ab\x1A" "cd\x1A", "ab"},
           {"report\r\n", "report\r\n"},
           {"", ""},
           // A mark further back than 128 bytes is left where it is.
           {"ab\x1A" + page, "ab\x1A" + page},
           {page + "\x1A" + std::string(127, 'y'), page},
       }) {
    ScratchDir scratch;
    const std::string path = scratch.write("YRN_1993.LOG", c.before);
    EXPECT_TRUE(cutAtEndMark(path));
    EXPECT_EQ(scratch.read("YRN_1993.LOG"), c.after);
  }
}

TEST(CutAtEndMark, NoFileNeedsNoCut) {
  EXPECT_TRUE(cutAtEndMark("/no/such/dir/YRN_1993.LOG"));
}

}  // namespace yrn
