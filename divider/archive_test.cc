#include "divider/archive.h"

#include <gtest/gtest.h>

TEST(LhaCrc, IsTheArchiveChecksum) {
  EXPECT_EQ(lhaCrc("abc\r\n"), 0xf9d6);
  EXPECT_EQ(lhaCrc("\r\n", lhaCrc("abc")), 0xf9d6);
  EXPECT_EQ(lhaCrc(""), 0);
}

TEST(ListingHolds, NeedsTheNameTheSizeAndTheCrc) {
  const std::string listing =
      " PERMSSN    UID  GID    PACKED    SIZE  RATIO METHOD CRC     STAMP          NAME\n"
      "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n"
      "[generic]                    5       5 100.0% -lh0- f9d6 Dec 20  2026 WTERM.002\n"
      "-rw-r--r--  1000/1000     70     105  66.7% -lh5- 1A2B Mar  1 10:00 ACCESS.012\n"
      "---------- ----------- ------- ------- ------ ---------- ------------ -------------\n"
      " Total         2 files     75     110 100.0%            Dec 20 04:47\n";
  EXPECT_TRUE(listingHolds(listing, "WTERM.002", 5, 0xf9d6));
  EXPECT_TRUE(listingHolds(listing, "ACCESS.012", 105, 0x1a2b));
  EXPECT_FALSE(listingHolds(listing, "WTERM.002", 6, 0xf9d6));
  EXPECT_FALSE(listingHolds(listing, "WTERM.002", 5, 0x1234));
  EXPECT_FALSE(listingHolds(listing, "WTERM.00", 5, 0xf9d6));
  EXPECT_FALSE(listingHolds("", "WTERM.002", 5, 0xf9d6));
}

TEST(FindArchiver, SearchesOnlyThePathDirectories) {
  EXPECT_EQ(findArchiver("/nonexistent/dir:/another/one"), "");
  EXPECT_EQ(findArchiver(""), "");
}
