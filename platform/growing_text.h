// A text file read again as it grows: its whole lines from a byte on.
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

// Opens the regular file `path` for reading its lines from byte `from` on:
// those whose end (CR or LF) is in the file as it is now. A last line still
// without its end is left for a later reading, unless a 0x1A after it ends
// the text, which the reader stops at as it always does. A file no longer
// than `from` gives no line. The errors of openTextFile, or of a failed read.
Status openTextLinesFrom(TextReader& file, const std::string& path, int64_t from,
                         TextLinesRead& read);

// True when the reader stopped at a 0x1A: nothing after it is read as text,
// however the file grows.
inline bool textEndedAtMark(const TextReader& file) {
  return file.ended && file.stop < file.len;
}

}  // namespace common
