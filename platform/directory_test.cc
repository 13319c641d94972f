/*
 * Tests the directory functions against a real scratch directory, with links and a renamed
 * directory standing in for another user's interference. Each case checks both the returned Status
 * and what is left on disk, so that a refused call is also seen to have spared the link's target.
 */
#include "platform/directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace common {
namespace {

TEST(UniqueDirectory, IsTheUsersAloneAndFoundByItsPrefix) {
  ScratchDir t;
  Directory parent, made;
  std::string name;
  ASSERT_TRUE(openDirectory(parent, t.dir));
  ASSERT_TRUE(lockDirectory(parent));
  ASSERT_TRUE(makeUniqueDirectory(parent, ".A.LZH.", made, name));
  // Seven characters of prefix and six generated ones make 13.
  EXPECT_EQ(name.size(), 13u);
  EXPECT_EQ(fs::status(t.path(name)).permissions(), fs::perms::owner_all);
  fs::create_directory(t.path(".A.LZH.other78"));  // not six letters after the prefix
  // file00 and link00 have the right length after the prefix, so it is their kind, a plain file
  // and a link, that must exclude them.
  t.write(".A.LZH.file00", "no directory");
  fs::create_directory(t.path("elsewhere"));
  fs::create_directory_symlink(t.path("elsewhere"), t.path(".A.LZH.link00"));
  EXPECT_EQ(uniqueDirectories(parent, ".A.LZH."), std::vector<std::string>{name});
  closeDirectory(made);
  closeDirectory(parent);
}

TEST(RemoveDirectory, StaysInTheDirectoryHeldWhateverIsPutInItsPlace) {
  ScratchDir t;
  t.write("victim/file", "the victim's\r\n");
  Directory parent, work;
  std::string name;
  ASSERT_TRUE(openDirectory(parent, t.dir));
  ASSERT_TRUE(makeUniqueDirectory(parent, ".W.", work, name));
  TextWriter file;
  ASSERT_TRUE(createFileIn(work, "copy", 0600, file));
  ASSERT_TRUE(writeText(file, "copy\r\n"));
  ASSERT_TRUE(closeTextFile(file));
  // Another user moves it away and puts a link to the victim in its place.
  fs::rename(t.path(name), t.path("moved"));
  fs::create_directory_symlink(t.path("victim"), t.path(name));
  // The held directory is emptied, but the name now belongs to the link, so the comparison fails
  // and the name is left alone.
  EXPECT_FALSE(removeDirectory(parent, name, work));
  EXPECT_EQ(t.read("victim/file"), "the victim's\r\n");
  EXPECT_TRUE(fs::is_symlink(t.path(name)));
  // The copy is gone from the moved directory because deletion went through the descriptor, not
  // the name.
  EXPECT_TRUE(fs::is_empty(t.path("moved")));
  closeDirectory(parent);
}

TEST(FilesInADirectory, AreNeverReachedThroughALink) {
  ScratchDir t;
  t.write("victim", "the victim's\r\n");
  fs::create_symlink(t.path("victim"), t.path("link"));
  Directory dir;
  ASSERT_TRUE(openDirectory(dir, t.dir));
  TextWriter file;
  // The link itself occupies the name, so exclusive creation fails instead of opening the victim.
  EXPECT_FALSE(createFileIn(dir, "link", 0600, file));
  EXPECT_EQ(openFileIn(dir, "link", geteuid(), file).error, kNotRegularFile);
  BlockReader blocks;
  EXPECT_EQ(openBlocksIn(dir, "link", geteuid(), blocks).error, kNotRegularFile);
  std::string text;
  EXPECT_EQ(readSmallFileIn(dir, "link", 100, text).error, kNotRegularFile);
  // The same file opens under its real name, which shows that the refusals above came from the
  // link.
  ASSERT_TRUE(readSmallFileIn(dir, "victim", 100, text));
  EXPECT_EQ(text, "the victim's\r\n");
  EXPECT_TRUE(identityIn(dir, "link").isLink);
  ASSERT_TRUE(renameBetween(dir, "victim", dir, "renamed"));
  EXPECT_EQ(t.read("renamed"), "the victim's\r\n");
  closeDirectory(dir);
}

}  // namespace
}  // namespace common
