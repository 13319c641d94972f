/*
 * Tests the parts of packing that work without running lha: the checksum, the reading of its
 * listing and the search of PATH. The listings are literal text. listingHolds asks listedMember,
 * and both listedMember and keepsOtherMembers build on listedMembers, so one misread line would
 * mislead them all. The last test creates files and changes the current directory of the whole
 * process.
 */
#include "divider/archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

namespace sab_len {
using namespace common;

TEST(LhaCrc, IsTheArchiveChecksum) {
  EXPECT_EQ(lhaCrc("abc\r\n"), 0xf9d6);
  // The CRC of one piece is the start value for the next, so a file read in blocks gets the same
  // result as one read whole.
  EXPECT_EQ(lhaCrc("\r\n", lhaCrc("abc")), 0xf9d6);
  EXPECT_EQ(lhaCrc(""), 0);
}

TEST(ListingHolds, NeedsTheNameTheSizeAndTheCrc) {
  // Columns are counted from the end of the line, because the owner part is one word in the first
  // member and two in the second. The heading and the dashes have enough words to be members but
  // no five-character method between hyphens.
  const std::string listing =
      " PERMSSN    UID  GID    PACKED    SIZE  RATIO METHOD CRC     STAMP          NAME\n"
      "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n"
      "[generic]                    5       5 100.0% -lh0- f9d6 Dec 20  2026 WTERM.002\n"
      "-rw-r--r--  1000/1000     70     105  66.7% -lh5- 1A2B Mar  1 10:00 ACCESS.012\n"
      "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n"
      " Total         2 files     75     110 100.0%            Dec 20 04:47\n";
  EXPECT_TRUE(listingHolds(listing, "WTERM.002", 5, 0xf9d6));
  // The listing writes 1A2B in capitals; the CRC is compared as a number.
  EXPECT_TRUE(listingHolds(listing, "ACCESS.012", 105, 0x1a2b));
  EXPECT_FALSE(listingHolds(listing, "WTERM.002", 6, 0xf9d6));
  EXPECT_FALSE(listingHolds(listing, "WTERM.002", 5, 0x1234));
  // The start of a member's name is not a match.
  EXPECT_FALSE(listingHolds(listing, "WTERM.00", 5, 0xf9d6));
  EXPECT_FALSE(listingHolds("", "WTERM.002", 5, 0xf9d6));
}

TEST(ListedMember, GivesTheSizeAndCrcOfTheNamedMember) {
  const std::string listing =
      "[generic]                  160     235  68.0% -lh5- c09d Dec 20  2026 WTERM.002\n"
      "[generic]                  160     2x5  68.0% -lh5- c09d Dec 20  2026 WTERM.003\n";
  int64_t size = 0;
  uint16_t crc = 0;
  // The checks below read what this call stores, so the test stops here if it fails.
  ASSERT_TRUE(listedMember(listing, "WTERM.002", size, crc));
  EXPECT_EQ(size, 235);
  EXPECT_EQ(crc, 0xc09d);
  // "2x5" makes the whole line no member, so the lookup fails as it does for a name that is
  // absent.
  EXPECT_FALSE(listedMember(listing, "WTERM.003", size, crc)) << "not a size";
  EXPECT_FALSE(listedMember(listing, "WTERM.004", size, crc));
}

TEST(KeepsOtherMembers, NeedsEveryOtherMemberAsItWas) {
  const std::string before =
      "[generic]                    5       5 100.0% -lh0- f9d6 Dec 20  2026 WTERM.002\n"
      "[generic]                    5       5 100.0% -lh0- 1a2b Dec 20  2026 WTERM.003\n";
  // The named member may change: its size goes from 5 to 9 and its CRC with it, while WTERM.003
  // stays.
  const std::string replaced =
      "[generic]                    5       9 100.0% -lh0- 0001 Dec 20  2026 WTERM.002\n"
      "[generic]                    5       5 100.0% -lh0- 1a2b Dec 20  2026 WTERM.003\n";
  const std::string lost =
      "[generic]                    5       9 100.0% -lh0- 0001 Dec 20  2026 WTERM.002\n";
  // WTERM.003 keeps its name and size; only the last digit of its CRC differs.
  const std::string changed =
      "[generic]                    5       9 100.0% -lh0- 0001 Dec 20  2026 WTERM.002\n"
      "[generic]                    5       5 100.0% -lh0- 1a2c Dec 20  2026 WTERM.003\n";
  EXPECT_TRUE(keepsOtherMembers(before, replaced, "WTERM.002"));
  // With no archive before, there is nothing to lose.
  EXPECT_TRUE(keepsOtherMembers("", lost, "WTERM.002"));
  EXPECT_FALSE(keepsOtherMembers(before, lost, "WTERM.002"));
  EXPECT_FALSE(keepsOtherMembers(before, changed, "WTERM.002"));
  ASSERT_EQ(listedMembers(before).size(), 2u);
  EXPECT_EQ(listedMembers(before)[1].name, "WTERM.003");
}

TEST(ListedMembers, TheTotalLineIsNoMember) {
  // Its total size of four digits stands where a member's CRC does.
  const std::string listing =
      "[generic]                  171     405  42.2% -lh5- 99b3 Dec 20  2026 PARVOX.003\n"
      "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n"
      " Total         5 files     650    1152  56.4%            Dec 20 20:22\n";
  ASSERT_EQ(listedMembers(listing).size(), 1u);
  EXPECT_EQ(listedMembers(listing)[0].name, "PARVOX.003");
  const std::string more =
      "[generic]                  171     405  42.2% -lh5- 99b3 Dec 20  2026 PARVOX.003\n"
      "[generic]                  251     624  40.2% -lh5- d8db Dec 20  2026 ET.003\n"
      " Total         6 files     901    1776  50.7%            Dec 20 20:22\n";
  // Read as a member, the total line would be "20:22" with size 5 and CRC 1152, then size 6 and
  // CRC 1776, and a good packing would look like a loss. The added ET.003 does not matter, since
  // only members from before are looked for.
  EXPECT_TRUE(keepsOtherMembers(listing, more, "ET.003"));
}

// lha closes its listing with a line of totals that ends with the time the
// archive was written. A total of four digits looks like a CRC there; the
// line is no member, whatever its figures, and a listing taken a minute
// later keeps every member.
TEST(ListedMembers, AListingAMinuteLaterKeepsEveryMember) {
  const std::string head =
      " PERMSSN    UID  GID    PACKED    SIZE  RATIO METHOD CRC     STAMP          NAME\n"
      "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n"
      "[generic]                  249    1102  22.5% -lh5- ea46 Dec 20  2026 WTERM.002\n"
      "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n";
  const std::string before = head + " Total         1 file      249    1102  22.5%            Dec 20 20:37\n";
  // Only the minute differs. Taken as a name, "20:37" would be missing here.
  const std::string after = head + " Total         1 file      249    1102  22.5%            Dec 20 20:38\n";
  ASSERT_EQ(listedMembers(before).size(), 1u);
  EXPECT_EQ(listedMembers(before)[0].name, "WTERM.002");
  EXPECT_TRUE(keepsOtherMembers(before, after, "WTERM.002"));
  int64_t size = 0;
  uint16_t crc = 0;
  EXPECT_FALSE(listedMember(before, "20:37", size, crc));
}

TEST(FindArchiver, SearchesOnlyThePathDirectories) {
  EXPECT_EQ(findArchiver("/nonexistent/dir:/another/one"), "");
  EXPECT_EQ(findArchiver(""), "");
}

TEST(FindArchiver, LooksPastAnEmptyElement) {
  ScratchDir scratch;
  const std::string dir = scratch.dir;
  scratch.write("lha", "#!/bin/sh\n");
  // The double colon holds an empty element, which is passed over without ending the search.
  EXPECT_EQ(findArchiver("/nonexistent::" + dir), dir + "/lha");
  // A directory written with its final slash gets no second one.
  EXPECT_EQ(findArchiver(":" + dir + "/"), dir + "/lha");
  // A relative directory would be looked up where the archiver runs.
  std::filesystem::current_path(dir);
  scratch.write("bin/lha", "#!/bin/sh\n");
  // Both ./lha and bin/lha exist from here, so the empty result shows that relative elements are
  // skipped, not that nothing was there.
  EXPECT_EQ(findArchiver(".:bin:./bin"), "");
  EXPECT_EQ(findArchiver("bin:" + dir + "/bin"), dir + "/bin/lha");
  // Later tests share the current directory, so it must not stay in the scratch directory.
  std::filesystem::current_path("/");
}

}  // namespace sab_len
