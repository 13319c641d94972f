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
  (void)writeTextLine(out, "a");
  (void)writeText(out, "b");
  ASSERT_TRUE(closeTextFile(out));
  EXPECT_EQ(fileSize(t.dir + "/w"), 4);

  TextWriter full;
  ASSERT_TRUE(appendTextFile(full, "/dev/full"));
  (void)writeTextLine(full, "lost");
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
