/*
 * Feeds small made-up logs to the dry run's tally and checks where each line is counted. tallyOf
 * stands in for the reading loop: the blocks go in order through tallyBlock, then tallyOpenLine is
 * called once, and after that the counts are read. The first test repeats each log with several
 * block sizes, since the counts must not depend on where a block ends. The second fills a tally by
 * hand and checks the sums that splitOff and staying make of it.
 */
#include "divider/dry_run.h"

#include <gtest/gtest.h>

#include <string>

#include "feelog/test_lines.h"

namespace sab_len {
namespace {

using feelog::wtermLine;

// The tally of `log` fed in blocks of `blockSize`, cut-off 1 March 1993.
DryRunTally tallyOf(const std::string& log, size_t blockSize) {
  DryRunTally t;
  t.hasCutOff = true;
  t.cutOff = {1993, 3, 1};
  // substr cuts the last block short at the log's end; an empty log gives no block at all, just
  // the closing call.
  for (size_t at = 0; at < log.size(); at += blockSize) {
    tallyBlock(t, std::string_view(log).substr(at, blockSize));
  }
  tallyOpenLine(t);
  return t;
}

// LinesAndBytes has no comparison of its own; as text, one check covers both counts and a failure
// shows them.
std::string shown(const LinesAndBytes& n) {
  return std::to_string(n.lines) + " lines, " + std::to_string(n.bytes) + " bytes";
}

TEST(DryRunTally, CountsEachLineWhereTheDivisionPutsItWhereverTheBlocksEnd) {
  const std::string jan = wtermLine("1993/01/15"), feb = wtermLine("1993/02/27");
  const std::string mar = wtermLine("1993/03/01");
  const std::string late = wtermLine("1993/02/28", std::string(300 - 59, 'x'));
  ASSERT_EQ(late.size(), 300u);
  struct Case {
    std::string log;
    LinesAndBytes jan, feb, undatedSplit, undatedKept, kept;
    int64_t tail;
    bool tailHasText;
    const char* what;
  };
  // Signed, because the braces below fill int64_t members and would refuse a size_t as narrowing.
  const int64_t w = static_cast<int64_t>(jan.size());
  for (const Case& c : std::initializer_list<Case>{
           // Every end is written CR LF; an old line after a newer one still
           // goes; an undated one after it stays; the tail stays after a 0x1A.
           {"header\r\n" + jan + "\n" + feb + "\r" + mar + "\r\n" + "note\n" + late + "\r\n" +
                "\x1A" + "rest",
            {1, w + 2}, {2, w + 2 + 302}, {1, 8}, {1, 6}, {1, w + 2}, 5, true,
            "every kind of line"},
           // A last line whose end has not come gets none; undated, it stays.
           {jan + "\r\n" + mar + "\r\n" + "open", {1, w + 2}, {}, {}, {1, 4}, {1, w + 2}, 0,
            false, "an undated open line"},
           {"open", {}, {}, {}, {1, 4}, {}, 0, false, "an undated open line alone"},
           {feb, {}, {1, w}, {}, {}, {}, 0, false, "an old open line"},
           {jan + "\r\n\x1A\x1A", {1, w + 2}, {}, {}, {}, {}, 2, false, "only end marks after"},
           {"", {}, {}, {}, {}, {}, 0, false, "an empty log"}}) {
    // Blocks of 1 part each CR from its LF, which must still count as one line end.
    for (size_t blockSize : {1, 2, 3, 7, 255, 256, 4096}) {
      SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(blockSize));
      const DryRunTally t = tallyOf(c.log, blockSize);
      const auto month = [&](int yearMonth) {
        // Looked up with find, so that a missing month reads as zero and is not added to the map.
        const auto found = t.months.find(yearMonth);
        return found == t.months.end() ? LinesAndBytes{} : found->second;
      };
      EXPECT_EQ(shown(month(199301)), shown(c.jan));
      EXPECT_EQ(shown(month(199302)), shown(c.feb));
      // No further month may appear: the March line stays, so it belongs in kept and not under
      // 199303.
      EXPECT_EQ(t.months.size(), static_cast<size_t>((c.jan.lines > 0) + (c.feb.lines > 0)));
      EXPECT_EQ(shown(t.undatedSplit), shown(c.undatedSplit));
      EXPECT_EQ(shown(t.undatedKept), shown(c.undatedKept));
      EXPECT_EQ(shown(t.kept), shown(c.kept));
      EXPECT_EQ(t.tailBytes, c.tail);
      EXPECT_EQ(t.tailHasText, c.tailHasText);
    }
  }
}

// Split off: 2 + 1 + 1 lines and 100 + 50 + 8 = 158 bytes. Staying: 3 + 1 lines and 150 + 6 = 156
// bytes; with text in the tail its 5 bytes make 161, but it adds no line.
TEST(DryRunTally, SumsWhatGoesAndWhatStays) {
  DryRunTally t;
  t.months[199301] = {2, 100};
  t.months[199302] = {1, 50};
  t.undatedSplit = {1, 8};
  t.kept = {3, 150};
  t.undatedKept = {1, 6};
  t.tailBytes = 5;
  EXPECT_EQ(shown(splitOff(t)), shown({4, 158}));
  EXPECT_EQ(shown(staying(t)), shown({4, 156}));  // marks alone are dropped
  t.tailHasText = true;
  EXPECT_EQ(shown(staying(t)), shown({4, 161}));
}

}  // namespace
}  // namespace sab_len
