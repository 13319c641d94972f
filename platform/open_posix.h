// How the POSIX files of this layer are opened; for platform/ alone.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/status.h"

namespace common {

// Opens `path` with `flags` (and `mode` for a file O_CREAT makes) without
// waiting on a FIFO, and keeps the descriptor in `fd` only for a regular
// file, whose status `info` receives. A directory opened for reading gives
// 2, as if nothing were there; anything else that is no regular file, and a
// symbolic link under O_NOFOLLOW, gives kNotRegularFile.
Status openRegularFd(const std::string& path, int flags, mode_t mode, int& fd,
                     struct stat& info);
// The same for `path` in the directory `dirFd` (AT_FDCWD, or an open one).
Status openRegularFdAt(int dirFd, const std::string& path, int flags, mode_t mode, int& fd,
                       struct stat& info);

// Reads up to `limit` bytes and one more from the open file into `text`,
// and closes it.
Status readSmallFd(int fd, size_t limit, std::string& text);

// The identity of a file from its status.
FileIdentity identityFromStat(const struct stat& info);

// Names made unique by six letters or digits after a prefix.
std::string uniqueName(std::string_view prefix);
bool isUniqueName(std::string_view name, std::string_view prefix);

// Makes `file` a reader of the open descriptor `fd` from where it stands;
// the reader owns it from now on.
void readFromFd(BlockReader& file, int fd);

}  // namespace common
