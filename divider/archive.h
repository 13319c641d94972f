// Packing the split file into the archive with the archiver lha.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "divider/divider.h"

namespace sab_len {

// The archiver `lha` in the first directory of the PATH value that holds it,
// as an absolute path; empty when none does. Empty and relative elements
// are skipped: the current directory is never searched.
std::string findArchiver(std::string_view pathValue);

// CRC-16 of the bytes, as LHA archives keep it for each member.
uint16_t lhaCrc(std::string_view bytes, uint16_t crc = 0);

struct Member {
  std::string name;
  int64_t size = 0;  // original size
  uint16_t crc = 0;
};

// The members in the listing of `lha v`.
std::vector<Member> listedMembers(std::string_view listing);

// True when every member of the listing `before` but `name` is in the
// listing `after` with the same size and CRC.
bool keepsOtherMembers(std::string_view before, std::string_view after, std::string_view name);

// Finds the member of exactly that name in the listing of `lha v` and gives
// its original size and CRC; false when the archive has none.
bool listedMember(std::string_view listing, std::string_view name, int64_t& size, uint16_t& crc);

// True when the listing of `lha v` has a member of exactly that name, with
// that original size and that CRC.
bool listingHolds(std::string_view listing, std::string_view name, int64_t size, uint16_t crc);

// Packs the split file at `splitPath` into the archive `outputDir` +
// archiveName and reports the outcome. `lha a` runs in the split file's
// directory on its bare name, and on a copy of the archive in a directory
// of the user's alone beside it; `lha a` replaces a member of the same
// name, so when the archive already holds the month, the split file first
// takes that member's lines in front of its own. Only when `lha v` lists
// the member with the split file's size and CRC does the copy replace the
// archive (renamed over it, on the disk with its directory), and only then
// is the split file deleted; otherwise the archive is as it was, the split
// file stays and the failure message asks for packing by hand. From just
// before the rename until the split file is gone, a note beside the copy
// tells which split file the archive holds (see finishStoppedPacking).
// Dividers pack into one directory's archives one at a time. Gives 0, 150 when the
// archive's name is taken by something that is no regular file of the
// user's, or the error number when the packed split file cannot be deleted.
int packSplitFile(Divider& d, const std::string& splitPath);

// Finishes a packing into the run's archive that a stopped run left behind:
// when its copy had taken the archive's place, the split file it packed
// goes (unless lines were added to it since), then the copy's directory.
// Whatever it cannot finish, packing the split file again does.
void finishStoppedPacking(Divider& d);

}  // namespace sab_len
