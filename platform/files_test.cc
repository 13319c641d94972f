#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace common {
namespace {

std::vector<std::string> linesOf(const std::string& path) {
  TextReader file;
  std::vector<std::string> lines;
  if (!openTextFile(file, path)) return {"<not opened>"};
  while (!textAtEnd(file)) lines.push_back(readTextLine(file));
  closeTextFile(file);
  return lines;
}

}  // namespace

TEST(TextReader, EndsLinesAtCrLfLfOrCrAndTheFileAt1A) {
  ScratchDir t;
  using Lines = std::vector<std::string>;
  EXPECT_EQ(linesOf(t.write("a", "one\r\ntwo\nthree\rfour")),
            (Lines{"one", "two", "three", "four"}));
  EXPECT_EQ(linesOf(t.write("b", "one\r\n\r\ntwo\r\n")), (Lines{"one", "", "two"}));
  EXPECT_EQ(linesOf(t.write("c", "one\r\ntw\x1Ao\r\nthree\r\n")),
            (Lines{"one", "tw"}));
  EXPECT_EQ(linesOf(t.write("d", "\x1A" "after")), Lines{});
  EXPECT_EQ(linesOf(t.write("e", "")), Lines{});
}

TEST(TextReader, CutsLongLinesAt255AndSkipsTheRest) {
  ScratchDir t;
  std::string longLine(300, 'x');
  longLine[254] = 'y';
  auto lines = linesOf(t.write("long", longLine + "\r\nnext\r\n"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], longLine.substr(0, 255));
  EXPECT_EQ(lines[1], "next");

  TextReader file;
  ASSERT_TRUE(openTextFile(file, t.dir + "/long"));
  EXPECT_EQ(readWholeTextLine(file), longLine);
}

TEST(TextReader, ReadsLinesAcrossBufferBoundaries) {
  ScratchDir t;
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  auto lines = linesOf(t.write("big", bytes));
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines[12345], "line 12345");
}

// The reader's blocks are 16 KiB: a line end, a long line and a 0x1A at
// the edge of one, and lines that run across it, read as anywhere else.
TEST(TextReader, LinesAtTheEdgeOfABlock) {
  ScratchDir t;
  constexpr size_t kBlock = 16 * 1024;
  using Lines = std::vector<std::string>;
  const std::string fill(kBlock - 1, 'x');
  const std::string cut = fill.substr(0, kMaxLineBytes);
  EXPECT_EQ(linesOf(t.write("crlf", fill + "\r\nnext\r\n")), (Lines{cut, "next"}));
  EXPECT_EQ(linesOf(t.write("cr", fill + "\rnext")), (Lines{cut, "next"}));
  EXPECT_EQ(linesOf(t.write("mark", fill + "\x1A" "after")), Lines{cut});
  EXPECT_EQ(linesOf(t.write("mark2", fill + "\r\x1A" "after")), Lines{cut});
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
    const std::string head(kBlock - ending.size() - 3, 'h');
    TextReader file;
    ASSERT_TRUE(openTextFile(file, t.write("edge", "ab\n" + head + std::string(ending) + "next")));
    std::string_view line;
    ASSERT_TRUE(readLineView(file, line));
    ASSERT_TRUE(readLineView(file, line));
    EXPECT_FALSE(textAtEnd(file));
    EXPECT_EQ(line, head.substr(0, kMaxLineBytes)) << ending.size();
    ASSERT_TRUE(readLineView(file, line));
    EXPECT_EQ(line, "next");
    closeTextFile(file);
  }

  TextReader file;
  ASSERT_TRUE(openTextFile(file, t.write("views", "one\r\n" + fill + "z\r\nthree")));
  std::string_view line;
  ASSERT_TRUE(readLineView(file, line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(readLineView(file, line));
  EXPECT_EQ(line, (fill + "z").substr(0, kMaxLineBytes));
  ASSERT_TRUE(readLineView(file, line, 2));
  EXPECT_EQ(line, "th");
  EXPECT_FALSE(readLineView(file, line));
  closeTextFile(file);
}

TEST(TextReader, NeverOpensADirectory) {
  ScratchDir t;
  fs::create_directory(t.dir + "/sub");
  TextReader file;
  EXPECT_FALSE(openTextFile(file, t.dir + "/sub"));
  EXPECT_FALSE(openTextFile(file, t.dir + "/missing"));
}

TEST(TextReader, FindsAKnownNameRegardlessOfCase) {
  ScratchDir t;
  t.write("wterm.tel", "x\r\n");
  TextReader file;
  std::string opened;
  ASSERT_TRUE(openKnownTextFile(file, t.dir + "/WTERM.TEL", opened));
  EXPECT_EQ(opened, t.dir + "/wterm.tel");
  t.write("WTERM.TEL", "y\r\n");
  ASSERT_TRUE(openKnownTextFile(file, t.dir + "/WTERM.TEL", opened));
  EXPECT_EQ(opened, t.dir + "/WTERM.TEL");  // the exact name comes first
  EXPECT_FALSE(openKnownTextFile(file, t.dir + "/KT.TEL", opened));
}

TEST(TextWriter, WritesCrLfLinesAndReportsFailure) {
  ScratchDir t;
  TextWriter out;
  ASSERT_TRUE(createTextFile(out, t.dir + "/w"));
  EXPECT_TRUE(writeTextLine(out, "a"));
  EXPECT_TRUE(writeText(out, "b"));
  ASSERT_TRUE(closeTextFile(out));
  EXPECT_EQ(fileSize(t.dir + "/w"), 4);

  TextWriter full;
  ASSERT_TRUE(appendTextFile(full, "/dev/full"));
  EXPECT_TRUE(writeTextLine(full, "lost"));  // kept in the buffer
  EXPECT_FALSE(closeTextFile(full));
}

TEST(DiskFreeBytes, MeasuresTheNearestExistingParent) {
  ScratchDir t;
  int64_t here = diskFreeBytes(t.dir);
  EXPECT_GT(here, 0);
  EXPECT_GT(diskFreeBytes(t.dir + "/not/there/yet"), 0);
  EXPECT_GT(diskFreeBytes(""), 0);
}

TEST(TextReader, GoesBackToTheFirstLineOfAFile) {
  ScratchDir tmp;
  TextReader file;
  ASSERT_TRUE(openTextFile(file, tmp.write("log", "one\r\ntwo\x1A" "rest")));
  readTextLine(file);
  readTextLine(file);
  EXPECT_TRUE(textAtEnd(file));
  ASSERT_TRUE(rewindTextFile(file));
  EXPECT_EQ(readTextLine(file), "one");
  EXPECT_EQ(readTextLine(file), "two");
  EXPECT_TRUE(textAtEnd(file));
  closeTextFile(file);
  EXPECT_FALSE(rewindTextFile(file));
}

TEST(TextReader, OpensNothingButARegularFileAndNeverWaitsOnAFifo) {
  ScratchDir tmp;
  const std::string fifo = tmp.dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case { std::string path; int want; };
  for (const Case& c : std::initializer_list<Case>{{fifo, kNotRegularFile},
                                                   {"/dev/null", kNotRegularFile},
                                                   {"/dev/zero", kNotRegularFile},
                                                   {tmp.dir, 2},
                                                   {tmp.dir + "/none", 2},
                                                   {tmp.write("log", "one\r\n"), 0}}) {
    TextReader file;
    EXPECT_EQ(openTextFile(file, c.path).error, c.want) << c.path;
    EXPECT_EQ(isOpen(file), c.want == 0) << c.path;
    closeTextFile(file);
    BlockReader blocks;
    EXPECT_EQ(openBlocks(blocks, c.path).error, c.want) << c.path;
    closeBlocks(blocks);
  }
  // A FIFO with a writer is refused all the same, and nothing is read of it.
  int writer = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "a\n", 2), 2);
  TextReader file;
  EXPECT_EQ(openTextFile(file, fifo).error, kNotRegularFile);
  char back[2];
  EXPECT_EQ(::read(writer, back, 2), 2);
  ::close(writer);
}

}  // namespace common
