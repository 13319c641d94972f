// Small files that a run leaves on the disk so that the next run can finish
// what it began, should it be stopped: fields, each ended by a 0 byte (which
// no path holds), the first naming the kind of file and the last "end", so
// that a file cut short while it was written is known.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "platform/status.h"

namespace sab_len {

// The bytes of a note of that kind.
std::string noteText(std::string_view kind, const std::vector<std::string>& fields);

// The fields between the kind and the end; false for bytes that are no
// whole note of that kind with `count` fields.
bool noteFields(std::string_view text, std::string_view kind, size_t count,
                std::vector<std::string_view>& fields);

// The decimal number of a field, perhaps negative.
bool noteNumber(std::string_view field, int64_t& value);

// Writes the note as a new file with the log's permission bits and owner,
// and puts it and its directory on the disk; on failure no file stays.
common::Status writeNoteFile(const std::string& path, std::string_view text,
                             const common::FileIdentity& log);

// No note is larger: two paths of the system's longest and some numbers.
constexpr size_t kMostNoteBytes = 12 * 1024;

// Reads the small file, a regular file of `owner`: at most kMostNoteBytes
// bytes and one more, so that a larger file, which is no note, is told by
// its size.
common::Status readNoteFile(const std::string& path, uint32_t owner, std::string& text);

}  // namespace sab_len
