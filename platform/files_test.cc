/*
 * Checks block reading, text writing and free-space measurement on real files, with a ScratchDir
 * for each test. Readers are drained through bytesOf or stepped with nextBlock, and writers are
 * judged by the size on disk or by what closing them reports. Devices and a FIFO provide what a
 * plain file can't: a write that fails, and an open that could wait.
 */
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

// The whole of an open file, block by block.
std::string bytesOf(BlockReader& file) {
  std::string bytes;
  // A view owns no bytes, so each block is copied into `bytes` before the next call replaces it.
  std::string_view block;
  while (nextBlock(file, block)) bytes.append(block);
  return bytes;
}

}  // namespace

TEST(BlockReader, NeverOpensADirectory) {
  ScratchDir t;
  fs::create_directory(t.dir + "/sub");
  BlockReader file;
  EXPECT_FALSE(openBlocks(file, t.dir + "/sub"));
  EXPECT_FALSE(openBlocks(file, t.dir + "/missing"));
}

TEST(BlockReader, FindsAKnownNameRegardlessOfCase) {
  ScratchDir t;
  t.write("wterm.tel", "x\r\n");
  BlockReader file;
  std::string opened;
  ASSERT_TRUE(openKnownBlocks(file, t.dir + "/WTERM.TEL", opened));
  EXPECT_EQ(opened, t.dir + "/wterm.tel");
  // Both spellings now exist side by side, so the second open has to choose between them.
  t.write("WTERM.TEL", "y\r\n");
  ASSERT_TRUE(openKnownBlocks(file, t.dir + "/WTERM.TEL", opened));
  EXPECT_EQ(opened, t.dir + "/WTERM.TEL");  // the exact name comes first
  EXPECT_EQ(bytesOf(file), "y\r\n");
  EXPECT_FALSE(openKnownBlocks(file, t.dir + "/KT.TEL", opened));
  closeBlocks(file);
}

TEST(TextWriter, WritesCrLfLinesAndReportsFailure) {
  ScratchDir t;
  TextWriter out;
  ASSERT_TRUE(createTextFile(out, t.dir + "/w"));
  EXPECT_TRUE(writeTextLine(out, "a"));
  EXPECT_TRUE(writeText(out, "b"));
  ASSERT_TRUE(closeTextFile(out));
  // Four bytes: "a", CR and LF from writeTextLine, then "b" alone, since writeText adds no line
  // end.
  EXPECT_EQ(fileSize(t.dir + "/w"), 4);

  // Writes to /dev/full fail for want of space, so the loss comes out when closing flushes the
  // buffer.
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

TEST(BlockReader, GoesBackToTheFirstByteOfAFile) {
  ScratchDir tmp;
  BlockReader file;
  // Eight bytes don't fit in one block of three, so the rewind below starts from well past the
  // first block.
  file.blockBytes = 3;
  ASSERT_TRUE(openBlocks(file, tmp.write("log", "one\r\ntwo")));
  EXPECT_EQ(bytesOf(file), "one\r\ntwo");
  ASSERT_TRUE(rewindBlocks(file));
  std::string_view block;
  ASSERT_TRUE(nextBlock(file, block));
  EXPECT_EQ(block, "one");
  EXPECT_EQ(file.consumed, 3);
  closeBlocks(file);
  EXPECT_FALSE(rewindBlocks(file));
}

TEST(BlockReader, OpensNothingButARegularFileAndNeverWaitsOnAFifo) {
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
    BlockReader blocks;
    EXPECT_EQ(openBlocks(blocks, c.path).error, c.want) << c.path;
    // A descriptor is held exactly when the open succeeded; a refused file must not leave one
    // behind.
    EXPECT_EQ(blocks.fd >= 0, c.want == 0) << c.path;
    closeBlocks(blocks);
  }
  // A FIFO with a writer is refused all the same, and nothing is read of it.
  int writer = ::open(fifo.c_str(), O_RDWR);
  // On Linux, O_RDWR opens a FIFO without waiting for a partner, and this one descriptor serves as
  // both writer and reader.
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "a\n", 2), 2);
  BlockReader file;
  EXPECT_EQ(openBlocks(file, fifo).error, kNotRegularFile);
  char back[2];
  // Both bytes are still in the FIFO; had the refused open taken them, this read would wait for
  // more.
  EXPECT_EQ(::read(writer, back, 2), 2);
  ::close(writer);
}

}  // namespace common
