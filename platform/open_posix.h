// How the POSIX files of this layer are opened; for platform/ alone.
#pragma once

#include <sys/stat.h>

#include <string>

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

// Makes `file` a reader of the open descriptor `fd` from where it stands;
// the reader owns it from now on.
void readFromFd(TextReader& file, int fd);

}  // namespace common
