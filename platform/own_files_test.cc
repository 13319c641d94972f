/*
 * Checks which files the own-file functions accept, make and delete, by placing links, FIFOs,
 * directories and other users' files beside proper ones in a ScratchDir. The "victim" file is the
 * target of the links, and its unchanged content shows that nothing was written through them.
 * Checks that need a file of another user run only as the superuser, since giving a file away
 * takes that right. The lock tests rely on flock belonging to one opening of a file, so that a
 * single process can play both maker and sweeper.
 */
#include "platform/own_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/file_lock.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace common {
namespace {

// A foreign owner for the superuser's branches; it has to differ from the 1000 asked for below.
constexpr uint32_t kNobody = 65534;

TEST(OpenOwnFile, TakesOnlyARegularFileOfTheUsers) {
  ScratchDir t;
  t.write("own", "line\r\n");
  t.write("victim", "victim\r\n");
  fs::create_symlink(t.path("victim"), t.path("link"));
  ASSERT_EQ(mkfifo(t.path("fifo").c_str(), 0600), 0);
  fs::create_directory(t.path("dir"));
  struct Case { const char* name; int want; };
  for (const Case& c : std::initializer_list<Case>{{"own", 0},
                                                   {"link", kNotRegularFile},
                                                   {"fifo", kNotRegularFile},
                                                   {"dir", kNotRegularFile},
                                                   {"none", 2}}) {
    TextWriter file;
    EXPECT_EQ(openOwnFile(file, t.path(c.name), geteuid()).error, c.want) << c.name;
    (void)closeTextFile(file);
    BlockReader blocks;
    // The two opens differ on a directory: for reading it counts as missing (2), while opening it
    // for writing as well is refused as no regular file.
    const int wantBlocks = std::string(c.name) == "dir" ? 2 : c.want;
    EXPECT_EQ(openOwnBlocks(blocks, t.path(c.name), geteuid()).error, wantBlocks) << c.name;
    closeBlocks(blocks);
  }
  EXPECT_EQ(t.read("victim"), "victim\r\n");
  if (geteuid() == 0) {
    // Only the owner's file is taken: the superuser's own is not taken for
    // a user's.
    TextWriter file;
    EXPECT_EQ(openOwnFile(file, t.path("own"), kNobody).error, kNotRegularFile);
    ASSERT_EQ(chown(t.path("own").c_str(), kNobody, kNobody), 0);
    // The superuser may open any user's file, so the refusal here can come only from the
    // comparison of owners.
    EXPECT_EQ(openOwnFile(file, t.path("own"), 1000).error, kNotRegularFile);
    EXPECT_TRUE(openOwnFile(file, t.path("own"), kNobody));
    (void)closeTextFile(file);
  }
}

TEST(OpenOwnBlocks, ReadsAFileOfAnySizeWhole) {
  ScratchDir t;
  std::string bytes;
  // Running numbers make each line different, so a block lost, repeated or out of order would show
  // in the comparison.
  for (int i = 0; bytes.size() < 3'000'000; ++i) bytes += std::to_string(i) + "\r\n";
  t.write("big", bytes);
  BlockReader file;
  ASSERT_TRUE(openOwnBlocks(file, t.path("big"), geteuid()));
  std::string read;
  std::string_view block;
  while (nextBlock(file, block)) read.append(block);
  // The loop ends on a failed read as well as at the end of the file; the status tells the two
  // apart.
  EXPECT_TRUE(blocksStatus(file));
  closeBlocks(file);
  EXPECT_EQ(read, bytes);
}

TEST(CreateOwnFile, MakesOnlyANewFileWithTheBitsAsked) {
  ScratchDir t;
  t.write("there", "kept\r\n");
  fs::create_symlink(t.path("target"), t.path("dangling"));
  // This umask would cut the 0664 asked for below to 0644. It holds for the whole process, so it
  // is put back afterwards.
  const mode_t before = umask(022);
  TextWriter file;
  EXPECT_EQ(createOwnFile(file, t.path("there"), 0600).error, 80);
  // The link's target doesn't exist, so an open that followed the link would make it; the next
  // check looks for that.
  EXPECT_NE(createOwnFile(file, t.path("dangling"), 0600).error, 0);
  EXPECT_FALSE(fs::exists(t.path("target"))) << "a link was followed";
  ASSERT_TRUE(createOwnFile(file, t.path("new"), 0664));
  ASSERT_TRUE(closeTextFile(file));
  struct stat info {};
  ASSERT_EQ(stat(t.path("new").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0664u) << "the umask took bits away";
  umask(before);
  EXPECT_EQ(t.read("there"), "kept\r\n");
}

TEST(CreateUniqueFile, GivesEveryFileANameOfItsOwn) {
  ScratchDir t;
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    TextWriter file;
    std::string path;
    ASSERT_TRUE(createUniqueFile(file, t.path(".WTERM.TEL."), 0640, path));
    ASSERT_TRUE(closeTextFile(file));
    EXPECT_EQ(path.size(), t.path(".WTERM.TEL.").size() + 6);
    names.insert(path);
  }
  // The set drops duplicates, so 20 names remain only if no two were alike.
  EXPECT_EQ(names.size(), 20u);
}

TEST(CreateUniqueFile, HoldsTheLockOfWhatItMakes) {
  ScratchDir t;
  TextWriter file;
  std::string path;
  ASSERT_TRUE(createUniqueFile(file, t.path(".WTERM.TEL."), 0640, path));
  // The sweep opens the file anew, and flock treats that as a separate holder even within one
  // process, so the lock above keeps it out.
  removeStaleFiles(t.path(".WTERM.TEL."), geteuid());
  EXPECT_TRUE(fs::exists(path)) << "its maker lives";
  ASSERT_TRUE(closeTextFile(file));
  // Same call as before; closing the writer released the lock, and that alone changes the outcome.
  removeStaleFiles(t.path(".WTERM.TEL."), geteuid());
  EXPECT_FALSE(fs::exists(path)) << "its maker is gone";
}

TEST(RemoveStaleFiles, TakesOnlyUnlockedRegularFilesOfTheOwnerAndTheName) {
  ScratchDir t;
  t.write("victim", "victim\r\n");
  // Only the first two have the prefix and six letters or digits. The others miss by one thing or
  // two: five characters, seven, a hyphen, no leading dot, and seven with an underscore.
  for (const char* name : {".WTERM.TEL.abc123", ".WTERM.TEL.XYZ789", ".WTERM.TEL.abc12",
                           ".WTERM.TEL.abc1234", ".WTERM.TEL.abc-12", "WTERM.TEL.abc123",
                           ".WTERM.TEL.sab_len"}) {
    t.write(name, "left\r\n");
  }
  // link00, fifo00 and dir000 all fit the name pattern, so it is their type that must spare them.
  fs::create_symlink(t.path("victim"), t.path(".WTERM.TEL.link00"));
  ASSERT_EQ(mkfifo(t.path(".WTERM.TEL.fifo00").c_str(), 0600), 0);
  fs::create_directory(t.path(".WTERM.TEL.dir000"));
  t.write(".WTERM.TEL.locked", "held\r\n");
  TextWriter held;
  // "locked" also has six letters and the file is regular and of the right owner, so nothing but
  // the lock protects it.
  ASSERT_TRUE(openOwnFile(held, t.path(".WTERM.TEL.locked"), geteuid()));
  ASSERT_TRUE(lockOpenFile(held));
  if (geteuid() == 0) {
    // "nobody" fits the pattern too and is unlocked; its owner alone keeps it.
    t.write(".WTERM.TEL.nobody", "another user's\r\n");
    ASSERT_EQ(chown(t.path(".WTERM.TEL.nobody").c_str(), kNobody, kNobody), 0);
  }
  removeStaleFiles(t.path(".WTERM.TEL."), geteuid());
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(t.dir)) left.insert(entry.path().filename());
  // Everything made above except .WTERM.TEL.abc123 and .WTERM.TEL.XYZ789.
  std::set<std::string> want = {"victim", ".WTERM.TEL.abc12", ".WTERM.TEL.abc1234",
                                ".WTERM.TEL.abc-12", "WTERM.TEL.abc123", ".WTERM.TEL.sab_len",
                                ".WTERM.TEL.link00", ".WTERM.TEL.fifo00", ".WTERM.TEL.dir000",
                                ".WTERM.TEL.locked"};
  if (geteuid() == 0) want.insert(".WTERM.TEL.nobody");
  EXPECT_EQ(left, want);
  EXPECT_EQ(t.read("victim"), "victim\r\n");
  (void)closeTextFile(held);
}

TEST(ReadSmallOwnFile, ReadsOneByteMoreThanTheLimit) {
  ScratchDir t;
  t.write("small", "12345");
  std::string text;
  ASSERT_TRUE(readSmallOwnFile(t.path("small"), geteuid(), 8, text));
  EXPECT_EQ(text, "12345");
  t.write("large", std::string(100 * 1024, 'x'));
  ASSERT_TRUE(readSmallOwnFile(t.path("large"), geteuid(), 8, text));
  // Nine characters, the limit of 8 and one more: a size above the limit tells the caller that the
  // file is too large, without reading all 102,400 bytes.
  EXPECT_EQ(text, "xxxxxxxxx");
  fs::create_symlink(t.path("small"), t.path("link"));
  EXPECT_EQ(readSmallOwnFile(t.path("link"), geteuid(), 8, text).error, kNotRegularFile);
}

TEST(RemoveOwnFile, DeletesOnlyARegularFile) {
  ScratchDir t;
  t.write("victim", "victim\r\n");
  fs::create_symlink(t.path("victim"), t.path("link"));
  // A file already missing counts as deleted.
  EXPECT_TRUE(removeOwnFile(t.path("none"), geteuid()));
  EXPECT_EQ(removeOwnFile(t.path("link"), geteuid()).error, kNotRegularFile);
  EXPECT_TRUE(fs::is_symlink(t.path("link")));
  if (geteuid() == 0) {
    // Run by the superuser, the test made "victim" as the superuser's file, so asking for it as
    // kNobody's must fail and leave it for the deletion below.
    EXPECT_EQ(removeOwnFile(t.path("victim"), kNobody).error, kNotRegularFile);
  }
  EXPECT_TRUE(removeOwnFile(t.path("victim"), geteuid()));
  EXPECT_FALSE(fs::exists(t.path("victim")));
}

}  // namespace
}  // namespace common
