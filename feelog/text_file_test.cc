/*
 * Checks the line rule through files written to a scratch directory: which bytes end a line or the
 * text, how long lines are cut, and that block edges change nothing. linesOf reads a whole file
 * for the simple comparisons; where views, limits or rewinding matter, a test holds a TextFile
 * itself. Several inputs are sized from kTextBlockBytes so that a chosen byte falls on a block
 * edge.
 */
#include "feelog/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace feelog {
namespace {

std::vector<std::string> linesOf(const std::string& path) {
  TextFile file;
  std::vector<std::string> lines;
  // A value no test expects, so a failed open cannot pass for an empty file.
  if (!openTextFile(file, path)) return {"<not opened>"};
  std::string line;
  while (!textAtEnd(file)) {
    readTextLine(file, line);
    lines.push_back(line);
  }
  closeTextFile(file);
  return lines;
}

}  // namespace

TEST(TextFile, EndsLinesAtCrLfLfOrCrAndTheFileAt1A) {
  ScratchDir t;
  using Lines = std::vector<std::string>;
  EXPECT_EQ(linesOf(t.write("a", "one\r\ntwo\nthree\rfour")),
            (Lines{"one", "two", "three", "four"}));
  EXPECT_EQ(linesOf(t.write("b", "one\r\n\r\ntwo\r\n")), (Lines{"one", "", "two"}));
  EXPECT_EQ(linesOf(t.write("c", "one\r\ntw\x1Ao\r\nthree\r\n")),
            (Lines{"one", "tw"}));
  // The literal is split because the first letter of "after" is a hex digit and would otherwise
  // join the \x1A escape.
  EXPECT_EQ(linesOf(t.write("d", "\x1A" "after")), Lines{});
  EXPECT_EQ(linesOf(t.write("e", "")), Lines{});
}

TEST(TextFile, CutsLongLinesAt255AndSkipsTheRest) {
  ScratchDir t;
  std::string longLine(300, 'x');
  // Index 254 is the 255th byte, the last one kept, so a cut one byte early shows up.
  longLine[254] = 'y';
  auto lines = linesOf(t.write("long", longLine + "\r\nnext\r\n"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], longLine.substr(0, 255));
  EXPECT_EQ(lines[1], "next");

  TextFile file;
  ASSERT_TRUE(openTextFile(file, t.dir + "/long"));
  EXPECT_EQ(readWholeTextLine(file), longLine);
}

TEST(TextFile, ReadsLinesAcrossBufferBoundaries) {
  ScratchDir t;
  std::string bytes;
  // About 229,000 bytes in all, which takes 14 blocks of 16 KiB.
  for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  auto lines = linesOf(t.write("big", bytes));
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines[12345], "line 12345");
}

// The reader's blocks are 16 KiB: a line end, a long line and a 0x1A at
// the edge of one, and lines that run across it, read as anywhere else.
TEST(TextFile, LinesAtTheEdgeOfABlock) {
  ScratchDir t;
  constexpr size_t kBlock = kTextBlockBytes;
  using Lines = std::vector<std::string>;
  // One byte short of a block, so the byte after it is the block's last: in "crlf" the LF opens
  // the second block, in "mark2" the 0x1A does.
  const std::string fill(kBlock - 1, 'x');
  const std::string cut = fill.substr(0, kMaxLineBytes);
  EXPECT_EQ(linesOf(t.write("crlf", fill + "\r\nnext\r\n")), (Lines{cut, "next"}));
  EXPECT_EQ(linesOf(t.write("cr", fill + "\rnext")), (Lines{cut, "next"}));
  EXPECT_EQ(linesOf(t.write("mark", fill + "\x1A" "after")), Lines{cut});
  EXPECT_EQ(linesOf(t.write("mark2", fill + "\r\x1A" "after")), Lines{cut});
  // With its CRLF the first line takes kBlock - 8 bytes, so 8 of the z's end one block and 12
  // begin the next.
  const std::string head(kBlock - 10, 'y');
  EXPECT_EQ(linesOf(t.write("across", head + "\r\n" + std::string(20, 'z') + "\r\nlast")),
            (Lines{head.substr(0, kMaxLineBytes), std::string(20, 'z'), "last"}));
  const std::string shortHead(kBlock - 100, '\n');  // empty lines up to near the edge
  EXPECT_EQ(linesOf(t.write("straddle", shortHead + std::string(200, 'w') + "\nend")).back(),
            "end");
  EXPECT_EQ(linesOf(t.write("straddle", shortHead + std::string(200, 'w') + "\nend"))
                .at(shortHead.size()),
            std::string(200, 'w'));

  // A line that ends where its block ends is still the line after the
  // reader has looked on for more text (and read the next block).
  for (const std::string_view ending : {"\r\n", "\n", "\r"}) {
    // The 3 bytes of the first line, this head and its ending fill the block exactly.
    const std::string head(kBlock - ending.size() - 3, 'h');
    TextFile file;
    ASSERT_TRUE(openTextFile(file, t.write("edge", "ab\n" + head + std::string(ending) + "next")));
    std::string_view line;
    ASSERT_TRUE(readLineView(file, line));
    ASSERT_TRUE(readLineView(file, line));
    // This fetches the next block, so the view checked below must not depend on the old block's
    // bytes.
    EXPECT_FALSE(textAtEnd(file));
    EXPECT_EQ(line, head.substr(0, kMaxLineBytes)) << ending.size();
    ASSERT_TRUE(readLineView(file, line));
    EXPECT_EQ(line, "next");
    closeTextFile(file);
  }

  TextFile file;
  ASSERT_TRUE(openTextFile(file, t.write("views", "one\r\n" + fill + "z\r\nthree")));
  std::string_view line;
  ASSERT_TRUE(readLineView(file, line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(readLineView(file, line));
  EXPECT_EQ(line, (fill + "z").substr(0, kMaxLineBytes));
  // Only two bytes are given but the whole line is used up, so the next read finds none.
  ASSERT_TRUE(readLineView(file, line, 2));
  EXPECT_EQ(line, "th");
  EXPECT_FALSE(readLineView(file, line));
  closeTextFile(file);
}

TEST(TextFile, GoesBackToTheFirstLineOfAFile) {
  ScratchDir tmp;
  TextFile file;
  ASSERT_TRUE(openTextFile(file, tmp.write("log", "one\r\ntwo\x1A" "rest")));
  std::string line;
  readTextLine(file, line);
  readTextLine(file, line);
  EXPECT_TRUE(textAtEnd(file));
  // The rewind has to clear the end reached at the 0x1A as well as go back in the file.
  ASSERT_TRUE(rewindTextFile(file));
  ASSERT_TRUE(readTextLine(file, line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(readTextLine(file, line));
  EXPECT_EQ(line, "two");
  EXPECT_TRUE(textAtEnd(file));
  EXPECT_FALSE(readTextLine(file, line));
  closeTextFile(file);
  EXPECT_TRUE(textAtEnd(file));
  EXPECT_FALSE(rewindTextFile(file));
}

}  // namespace feelog
