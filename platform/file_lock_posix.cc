#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/open_posix.h"

namespace common {

namespace {

Status lockFd(int fd, int how) {
  for (;;) {
    if (::flock(fd, how) == 0) return kOk;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return {kLocked};
    return lastError();
  }
}

// Opens the regular file at `path` for reading in blocks, no link followed,
// and takes its lock of kind `how` without waiting; `held` receives what
// was opened. On failure the file is closed.
Status openTakingLock(BlockReader& file, const std::string& path, int how, struct stat& held) {
  closeBlocks(file);
  if (Status opened = openRegularFd(path, O_RDONLY | O_NOFOLLOW, 0, file.fd, held); !opened) {
    return opened;
  }
  file.error = 0;
  file.consumed = 0;
  if (Status locked = lockFd(file.fd, how | LOCK_NB); !locked) {
    closeBlocks(file);
    return locked;
  }
  return kOk;
}

}  // namespace

Status openLockedBlocks(BlockReader& file, const std::string& path) {
  // A divider that holds the lock replaces the file by renaming another
  // over it: a lock won on the replaced file is no lock on the log, so the
  // path is looked at again until it still names the locked file.
  for (int attempt = 0; attempt < 10; ++attempt) {
    struct stat held {}, named {};
    if (Status locked = openTakingLock(file, path, LOCK_EX, held); !locked) return locked;
    if (lstat(path.c_str(), &named) != 0) {
      const Status failed = lastError();
      closeBlocks(file);
      return failed;
    }
    if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) return kOk;
    closeBlocks(file);
  }
  return {kLocked};
}

Status openBlocksUnlessLocked(BlockReader& file, const std::string& path) {
  // A divider holds its lock exclusively, which refuses a shared one.
  struct stat held {};
  if (Status free = openTakingLock(file, path, LOCK_SH, held); !free) return free;
  (void)::flock(file.fd, LOCK_UN);
  return kOk;
}

Status lockOpenFile(const TextWriter& file) { return lockFd(file.fd, LOCK_EX); }

}  // namespace common
