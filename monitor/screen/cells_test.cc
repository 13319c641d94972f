/*
 * Checks the exact text that groups of zero to four cells send to a captured screen, and that the
 * pager sees each finished line once. A helper writes the cells and closes the group, so the even
 * counts also show that closing adds nothing after a full pair.
 */
#include "monitor/screen/cells.h"

#include <gtest/gtest.h>

#include <string>

#include "monitor/screen/screen_test_support.h"

namespace yrn {

using namespace common;

namespace {

const std::string kCell(34, 'x');

std::string cellsWritten(int count) {
  CapturedScreen c;
  CellColumn column = CellColumn::LeftFree;
  for (int i = 0; i < count; ++i) writeCell(c.pager, kCell, column);
  closeCellGroup(c.pager, column);
  return c.out;
}

}  // namespace

TEST(CellGroup, PairsCellsAndFillsAnUnpairedOne) {
  const std::string pair = "  " + kCell + "  |  " + kCell + "\r\n";
  const std::string filled =
      "  " + kCell + "  |" + std::string(38, '=') + "\r\n";
  EXPECT_EQ(cellsWritten(0), "");
  EXPECT_EQ(cellsWritten(1), filled);
  EXPECT_EQ(cellsWritten(2), pair);
  EXPECT_EQ(cellsWritten(3), pair + filled);
  EXPECT_EQ(cellsWritten(4), pair + pair);
  // 75 columns for a pair, 77 with the filler.
  EXPECT_EQ(pair.size(), 75u + 2);
  EXPECT_EQ(filled.size(), 77u + 2);
}

TEST(CellGroup, EachLineIsAPagerStep) {
  CapturedScreen c;
  c.pager.keyWait = true;
  c.pager.pageLength = 3;  // a prompt after every second line
  CellColumn column = CellColumn::LeftFree;
  // Three cells and the close make two pager lines, the pair and the filled one; the prompt
  // follows the second.
  for (int i = 0; i < 3; ++i) writeCell(c.pager, "a", column);
  closeCellGroup(c.pager, column);
  const std::string erase = "\b \b\b \b\b \b\b \b\b \b\b \b";
  EXPECT_EQ(c.out, "  a  |  a\r\n  a  |" + std::string(38, '=') +
                       "\r\n[more]" + erase);
  // After a prompt the count stands at 1, not 0.
  EXPECT_EQ(c.pager.linesSincePause, 1);
}

}  // namespace yrn
