// Packing the split file into the archive with the archiver lha.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "divider/divider.h"

namespace sab_len {

// The archiver `lha` in the first directory of the PATH value that holds it;
// empty when none does. The current directory is never searched.
std::string findArchiver(std::string_view pathValue);

// CRC-16 of the bytes, as LHA archives keep it for each member.
uint16_t lhaCrc(std::string_view bytes, uint16_t crc = 0);

// Finds the member of exactly that name in the listing of `lha v` and gives
// its original size and CRC; false when the archive has none.
bool listedMember(std::string_view listing, std::string_view name, int64_t& size, uint16_t& crc);

// True when the listing of `lha v` has a member of exactly that name, with
// that original size and that CRC.
bool listingHolds(std::string_view listing, std::string_view name, int64_t size, uint16_t crc);

// Runs `lha a` on the split file at `splitPath` (in its own directory, under
// its bare name) for the archive `outputDir` + archiveName, and reports the
// outcome. `lha a` replaces a member of the same name, so when the archive
// already holds the month, the split file first takes that member's lines
// in front of its own. The split file is deleted only when lha ended with 0
// and the archive is seen to hold it whole; otherwise it stays and the
// failure message asks for packing by hand. Gives 0, or the error number
// when the packed split file cannot be deleted.
int packSplitFile(Divider& d, const std::string& splitPath);

}  // namespace sab_len
