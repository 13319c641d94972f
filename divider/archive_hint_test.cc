/*
 * Checks the wording of each reason for a failed packing, with figures set by hand instead of
 * measured on a disk.
 */
#include "divider/archive_hint.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace sab_len {

// The first case has ample room, so only the missing archiver can be the reason.
TEST(PackFailureHint, SaysWhyAndWhereTheSplitFileStays) {
  struct Case { bool found; int64_t freeBytes; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {false, 1 << 20,
            "no lha was found on PATH, so nothing was packed: WTERM.002 stays in /tmp/"},
           {true, 1000,
            "the disk of /arc/ is full (1000 bytes free, packing needs up to 5000): "
            "WTERM.002 stays in /tmp/"},
           {true, 5000,
            "lha did not pack the split file into /arc/SABLEN93.LZH: WTERM.002 stays in /tmp/"},
           {true, -1,  // nothing could be measured
            "lha did not pack the split file into /arc/SABLEN93.LZH: WTERM.002 stays in /tmp/"},
       }) {
    PackFailure f;
    f.archiverFound = c.found;
    f.freeBytes = c.freeBytes;
    // Fixed for all cases: 1000 free falls short, 5000 just suffices, and -1 must not be read as
    // less than 5000.
    f.neededBytes = 5000;
    f.archive = "/arc/SABLEN93.LZH";
    f.splitPath = "/tmp/WTERM.002";
    EXPECT_EQ(packFailureHint(f), c.want) << c.freeBytes;
  }
}

}  // namespace sab_len
