// A file read again as it grows: its whole lines from a byte on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/status.h"

namespace common {

// What a reading of whole lines from a byte on takes in, and of which file.
struct TextLinesRead {
  FileIdentity identity;  // the file opened, as it was when it was opened
  int64_t to = 0;         // the reader gives the bytes up to here
};

// Opens the regular file `path` for reading its bytes from byte `from` on,
// up to the end of its last line whose end (CR or LF) is in the file as it
// is now. A last line still without its end is left for a later reading,
// unless a 0x1A after it ends the text, which the reader of the lines stops
// at as it always does. A file no longer than `from` gives no byte. The
// errors of openBlocks, or of a failed read.
Status openWholeLinesFrom(BlockReader& file, const std::string& path, int64_t from,
                          TextLinesRead& read);

}  // namespace common
