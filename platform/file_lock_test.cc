/*
 * Tests the locks from within one process. That works because flock ties a lock to each separate
 * open of a file, so two readers here contend as two processes would. The cases cover a name moved
 * to another file, a lock carried through a rename, and a look that leaves no lock behind.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/scratch_dir.h"

namespace common {
namespace {

TEST(OpenLockedBlocks, LocksTheFileTheNameHasNow) {
  ScratchDir t;
  t.write("WTERM.TEL", "old\r\n");
  BlockReader first, second;
  ASSERT_TRUE(openLockedBlocks(first, t.path("WTERM.TEL")));
  EXPECT_EQ(openLockedBlocks(second, t.path("WTERM.TEL")).error, kLocked);
  EXPECT_FALSE(second.fd >= 0);
  // The locked file is renamed away: the new file under the name is free.
  t.write("NEW", "new\r\n");
  // The reader first still holds the old file, now without a name, so its lock cannot block the
  // new one.
  ASSERT_EQ(std::rename(t.path("NEW").c_str(), t.path("WTERM.TEL").c_str()), 0);
  ASSERT_TRUE(openLockedBlocks(second, t.path("WTERM.TEL")));
  closeBlocks(second);
  closeBlocks(first);
  ASSERT_TRUE(openLockedBlocks(first, t.path("WTERM.TEL")));
  closeBlocks(first);
  EXPECT_EQ(openLockedBlocks(first, t.path("none")).error, 2);
}

TEST(LockOpenFile, HoldsALockThatGoesWithTheFile) {
  ScratchDir t;
  t.write("kept", "new\r\n");
  TextWriter writer;
  ASSERT_TRUE(appendTextFile(writer, t.path("kept")));
  ASSERT_TRUE(lockOpenFile(writer));
  // The rename changes only the name; the writer's descriptor, and its lock, stay with the file.
  ASSERT_EQ(std::rename(t.path("kept").c_str(), t.path("WTERM.TEL").c_str()), 0);
  BlockReader other;
  EXPECT_EQ(openLockedBlocks(other, t.path("WTERM.TEL")).error, kLocked);
  ASSERT_TRUE(closeTextFile(writer));
  EXPECT_TRUE(openLockedBlocks(other, t.path("WTERM.TEL")));
  closeBlocks(other);
}

TEST(OpenBlocksUnlessLocked, SaysLockedAndNeverHoldsTheLock) {
  ScratchDir t;
  t.write("WTERM.TEL", "old\r\n");
  BlockReader looking, divider;
  // Open while it looks, it keeps no lock that a divider would meet.
  ASSERT_TRUE(openBlocksUnlessLocked(looking, t.path("WTERM.TEL")));
  ASSERT_TRUE(openLockedBlocks(divider, t.path("WTERM.TEL")));
  BlockReader second;
  // The shared attempt meets the divider's exclusive lock and fails, and the descriptor is closed
  // again.
  EXPECT_EQ(openBlocksUnlessLocked(second, t.path("WTERM.TEL")).error, kLocked);
  EXPECT_FALSE(second.fd >= 0);
  closeBlocks(divider);
  closeBlocks(looking);
  EXPECT_EQ(openBlocksUnlessLocked(second, t.path("none")).error, 2);
}

}  // namespace
}  // namespace common
