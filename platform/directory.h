// A directory held open: what is made, read, renamed and deleted in it stays
// in that directory, whatever another user renames or links in its place
// meanwhile. Names inside are single names, never followed when they are
// links.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/status.h"

namespace common {

struct Directory {
  int fd = -1;
};

// Opens the directory at `path` ("" the current one).
Status openDirectory(Directory& dir, const std::string& path);
void closeDirectory(Directory& dir);
// Takes the directory's lock, waiting while another process holds it; it is
// held until the directory is closed.
Status lockDirectory(const Directory& dir);
// Sends what the directory holds (its names) to the disk.
Status syncDirectory(const Directory& dir);

// Makes a directory of the user's alone (0700) in `parent`, named `prefix`
// and six letters or digits that no name had, and holds it open in `made`;
// `name` receives its name.
Status makeUniqueDirectory(const Directory& parent, const std::string& prefix, Directory& made,
                           std::string& name);
// The names in `parent` that makeUniqueDirectory gives with that prefix,
// of directories of the user's.
std::vector<std::string> uniqueDirectories(const Directory& parent, const std::string& prefix);
// Opens the user's directory `name` in `parent`.
Status openOwnDirectory(const Directory& parent, const std::string& name, Directory& dir);
// Deletes every file in `dir`, closes it, and deletes it as `name` in
// `parent` while that name still is it.
Status removeDirectory(const Directory& parent, const std::string& name, Directory& dir);

// The entry `name` (a link is not followed).
FileIdentity identityIn(const Directory& dir, const std::string& name);
// Makes the new file `name` with the permission bits `mode`, for reading
// and writing (error 80, DOS "file exists", when the name is taken).
Status createFileIn(const Directory& dir, const std::string& name, uint32_t mode,
                    TextWriter& file);
// Opens the regular file `name` of `owner` for reading and for writing at
// its end, or for reading in blocks; anything else gives kNotRegularFile.
Status openFileIn(const Directory& dir, const std::string& name, uint32_t owner, TextWriter& file);
Status openBlocksIn(const Directory& dir, const std::string& name, uint32_t owner,
                    BlockReader& file);
// Reads the user's small file `name`: at most `limit` bytes and one more,
// so that a larger file is told by its size.
Status readSmallFileIn(const Directory& dir, const std::string& name, size_t limit,
                       std::string& text);
// Renames `fromName` in `from` to `toName` in `to`, replacing what was there.
Status renameBetween(const Directory& from, const std::string& fromName, const Directory& to,
                     const std::string& toName);

}  // namespace common
