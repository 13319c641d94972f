// Exclusive locks (flock) between runs of the divider. A lock belongs to the
// file, not to its name: it stays with the file when the file is renamed,
// and ends when the file or directory is closed or the process ends.
#pragma once

#include <string>

#include "platform/files.h"

namespace common {

// Opens the regular file at `path` for reading in blocks (the errors of
// openBlocks; a symbolic link is not followed, kNotRegularFile) and takes
// its lock without waiting: kLocked when another process holds it. Taken,
// the lock is on the file the path names then.
Status openLockedBlocks(BlockReader& file, const std::string& path);

// Opens the file as openLockedBlocks does, only looking whether another
// process holds its lock: kLocked when one does. No lock is kept: a shared
// one is tried and given up at once, so nothing ever waits for this one.
Status openBlocksUnlessLocked(BlockReader& file, const std::string& path);

// Takes the lock of an open file, waiting while another process holds it.
Status lockOpenFile(const TextWriter& file);

}  // namespace common
