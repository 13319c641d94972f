#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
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
  writeTextLine(out, "a");
  writeText(out, "b");
  ASSERT_TRUE(closeTextFile(out));
  EXPECT_EQ(fileSize(t.dir + "/w"), 4);

  TextWriter full;
  ASSERT_TRUE(appendTextFile(full, "/dev/full"));
  writeTextLine(full, "lost");
  EXPECT_FALSE(closeTextFile(full));
}

TEST(DiskFreeBytes, MeasuresTheNearestExistingParent) {
  ScratchDir t;
  int64_t here = diskFreeBytes(t.dir);
  EXPECT_GT(here, 0);
  EXPECT_GT(diskFreeBytes(t.dir + "/not/there/yet"), 0);
  EXPECT_GT(diskFreeBytes(""), 0);
}

TEST(TextReader, GoesBackToTheFirstLineOfAFileButNotOfAPipe) {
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

  const std::string fifo = tmp.dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int writer = -1;
  std::thread feed([&] {
    writer = ::open(fifo.c_str(), O_WRONLY);
    const ssize_t written = ::write(writer, "a\nb\n", 4);
    (void)written;
    ::close(writer);
  });
  ASSERT_TRUE(openTextFile(file, fifo));
  feed.join();
  EXPECT_FALSE(rewindTextFile(file));
  EXPECT_EQ(readTextLine(file), "a");
  closeTextFile(file);
}

}  // namespace common
