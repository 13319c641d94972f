// Files in directories that others may write to (a shared TMP): never
// opened through a symbolic link (O_NOFOLLOW), never waiting on a FIFO,
// used only when they are regular files of `owner` (ownerOfNewFiles: the
// one who owns what the run makes), and made new with O_EXCL. Anything else
// gives kNotRegularFile and nothing is read or written.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_identity.h"
#include "platform/files.h"

namespace common {

// Who owns the files made for a log of `logOwner`: the superuser gives them
// to the log's owner, any other user keeps them. So a run of the superuser
// on a user's log takes none of the superuser's own files for its own.
uint32_t ownerOfNewFiles(uint32_t logOwner);
// The user this process runs as, who owns what it makes before giving it away.
uint32_t effectiveUser();

// True for a regular file (no link) of `owner`.
bool isOwnRegularFile(const FileIdentity& name, uint32_t owner);

// Opens an existing file for reading in blocks.
Status openOwnBlocks(BlockReader& file, const std::string& path, uint32_t owner);

// Opens an existing file for reading and for writing at its end.
Status openOwnFile(TextWriter& file, const std::string& path, uint32_t owner);

// Opens the file for reading and for writing at its end, making it with the
// permission bits `mode` when there is none; `created` tells which.
Status openOrCreateOwnFile(TextWriter& file, const std::string& path, uint32_t mode,
                           uint32_t owner, bool& created);

// Makes a new file at `path` (error 80, DOS "file exists", when a name is
// already there) with the permission bits `mode`, for reading and writing.
Status createOwnFile(TextWriter& file, const std::string& path, uint32_t mode);

// Makes a new file named `prefix` and six letters or digits more that no
// name had, with the permission bits `mode`, and takes its lock (flock),
// held until the file is closed; `path` receives its name.
Status createUniqueFile(TextWriter& file, const std::string& prefix, uint32_t mode,
                        std::string& path);

// Deletes the files that createUniqueFile made with `prefix` and whose
// maker no longer lives: regular files of `owner` named `prefix` and six
// letters or digits, whose lock nobody holds.
void removeStaleFiles(const std::string& prefix, uint32_t owner);

// Reads a small file of `owner`: at most `limit` bytes and one more, so
// that a larger file is told by its size.
Status readSmallOwnFile(const std::string& path, uint32_t owner, size_t limit, std::string& text);

// Deletes the file when it is a regular file of `owner`; kOk when nothing
// is there.
Status removeOwnFile(const std::string& path, uint32_t owner);

}  // namespace common
