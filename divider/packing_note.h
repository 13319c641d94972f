// The note of a packing, in the directory where lha works on the archive's
// copy (one of the user's alone): on the disk once the copy holds the split
// file whole and before the copy takes the archive's place, deleted with the
// directory once the split file is gone. It tells a run after one stopped in between which split
// file the archive already holds, so that the split file goes without
// being packed again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/directory.h"
#include "platform/status.h"

namespace sab_len {

struct PackingNote {
  std::string split;        // the split file
  int64_t splitSize = 0;    // its size and CRC, as the copy holds it
  uint16_t splitCrc = 0;
  uint64_t copyDevice = 0;  // the copy, which is the archive once renamed
  uint64_t copyInode = 0;
};

// Writes the note into the work directory `work`, on the disk, with the
// log's permission bits.
common::Status writePackingNote(const common::Directory& work, const PackingNote& note,
                                uint32_t mode);

// Reads the note in `work`; false when there is none or it is no whole note.
bool readPackingNote(const common::Directory& work, PackingNote& note);

}  // namespace sab_len
