#include "platform/growing_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/open_posix.h"

namespace common {

namespace {

constexpr size_t kTailBlockBytes = 4096;
constexpr char kEndOfFile = 0x1A;

// Where the whole lines of the bytes from `from` to `size` end: after the
// last CR or LF, or at `size` when a 0x1A stands after it (the text ends
// there, a line without its end included); `from` when neither is there.
// The file is looked at from its end, a block at a time.
Status endOfWholeLines(int fd, int64_t from, int64_t size, int64_t& to) {
  char block[kTailBlockBytes];
  to = from;
  for (int64_t high = size; high > from;) {
    const int64_t low = std::max(from, high - static_cast<int64_t>(sizeof block));
    const size_t count = static_cast<size_t>(high - low);
    ssize_t n;
    do {
      n = ::pread(fd, block, count, low);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return lastError();
    // A file cut meanwhile: what is left of it is looked at again later.
    if (static_cast<size_t>(n) < count) return kOk;
    for (size_t i = count; i-- > 0;) {
      if (block[i] == kEndOfFile) {
        to = size;
        return kOk;
      }
      if (block[i] == '\r' || block[i] == '\n') {
        to = low + static_cast<int64_t>(i) + 1;
        return kOk;
      }
    }
    high = low;
  }
  return kOk;
}

}  // namespace

Status openWholeLinesFrom(BlockReader& file, const std::string& path, int64_t from,
                          TextLinesRead& read) {
  closeBlocks(file);
  read = {};
  int fd = -1;
  struct stat info {};
  if (Status opened = openRegularFd(path, O_RDONLY, 0, fd, info); !opened) return opened;
  read.identity = identityFromStat(info);
  const int64_t size = read.identity.size;
  Status looked = kOk;
  int64_t to = from;
  if (size > from) looked = endOfWholeLines(fd, from, size, to);
  if (looked && to > from && ::lseek(fd, from, SEEK_SET) != from) looked = lastError();
  if (!looked) {
    ::close(fd);
    return looked;
  }
  readFromFd(file, fd);
  read.to = std::max(to, from);
  file.unread = read.to - from;
  return kOk;
}

}  // namespace common
