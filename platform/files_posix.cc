#include "platform/files.h"

#include "platform/open_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace common {

namespace {

constexpr size_t kWriteBlockBytes = 64 * 1024;

// A long file is handed to the disk a megabyte at a time as it is written,
// so that its fsync at the end waits for little more than the last of it:
// the disk writes while the program goes on with the rest.
constexpr size_t kWritebackBytes = 1024 * 1024;

void startWriteback(int fd) {
#ifdef SYNC_FILE_RANGE_WRITE
  // Only starts the writes; whether they reach the disk, the fsync tells.
  (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}

constexpr int kReadFault = 100;  // the DOS runtime's disk read error

// Reads `count` bytes at most into `into`: the bytes read, 0 at the end of
// the file, -1 on a failed read.
ssize_t readSome(int fd, char* into, size_t count) {
  for (;;) {
    ssize_t n = ::read(fd, into, count);
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool isNameChar(char a, char b) {
  if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
  if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
  return a == b;
}

bool sameNameIgnoringCase(const char* a, const std::string& b) {
  size_t i = 0;
  for (; a[i] != '\0'; ++i) {
    if (i >= b.size() || !isNameChar(a[i], b[i])) return false;
  }
  return i == b.size();
}

Status openFd(TextWriter& file, const std::string& path, int flags) {
  file = TextWriter{};
  file.fd = ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (file.fd < 0) return lastError();
  file.path = path;
  file.unsynced = true;  // a new or emptied file is synced even with no line
  return kOk;
}

// Writes every byte of `bytes`; a failed write sticks to the file.
Status sendBytes(TextWriter& file, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0 && file.error == 0) {
    ssize_t n = ::write(file.fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      file.error = lastError().error;
      break;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  file.unsentToDisk += bytes.size();
  if (file.unsentToDisk >= kWritebackBytes && file.error == 0) {
    startWriteback(file.fd);
    file.unsentToDisk = 0;
  }
  return {file.error};
}

Status sendBuffer(TextWriter& file) {
  const Status sent = sendBytes(file, file.buffer);
  file.buffer.clear();
  return sent;
}

// Reading a file that is gone or a directory is the same as its absence.
Status openFailure() { return errno == EISDIR ? Status{2} : lastError(); }

}  // namespace

Status openRegularFd(const std::string& path, int flags, mode_t mode, int& fd,
                     struct stat& info) {
  return openRegularFdAt(AT_FDCWD, path, flags, mode, fd, info);
}

Status openRegularFdAt(int dirFd, const std::string& path, int flags, mode_t mode, int& fd,
                       struct stat& info) {
  fd = -1;
  if (path.empty()) return {2};
  const bool reading = (flags & O_ACCMODE) == O_RDONLY;
  // A FIFO opened without O_NONBLOCK waits for its other end.
  int opened = ::openat(dirFd, path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (opened < 0) {
    if (errno == EISDIR && reading) return {2};
    if (errno == ELOOP || errno == ENXIO || errno == EISDIR) return {kNotRegularFile};
    return lastError();
  }
  Status status = kOk;
  if (fstat(opened, &info) != 0) {
    status = lastError();
  } else if (S_ISDIR(info.st_mode)) {
    status = {reading ? 2 : kNotRegularFile};
  } else if (!S_ISREG(info.st_mode)) {
    status = {kNotRegularFile};
  } else if (fcntl(opened, F_SETFL, fcntl(opened, F_GETFL) & ~O_NONBLOCK) != 0) {
    status = lastError();
  }
  if (!status) {
    ::close(opened);
    return status;
  }
  fd = opened;
  return kOk;
}

void readFromFd(BlockReader& file, int fd) {
  file.fd = fd;
  file.error = 0;
  file.consumed = 0;
  file.unread = -1;
}

Status createTextFile(TextWriter& file, const std::string& path) {
  return openFd(file, path, O_TRUNC);
}

Status appendTextFile(TextWriter& file, const std::string& path) {
  return openFd(file, path, O_APPEND);
}

namespace {

// A writer that was never opened has lost whatever is written to it.
constexpr int kNotOpen = 6;  // DOS: invalid handle

bool writable(TextWriter& file) {
  if (file.fd < 0 && file.error == 0) file.error = kNotOpen;
  return file.error == 0;
}

}  // namespace

Status writeText(TextWriter& file, std::string_view text) {
  if (!writable(file)) return {file.error};
  file.unsynced = true;
  // A large piece, as the divider writes runs of lines from its read block,
  // goes to the file as it is, after what the buffer holds.
  if (text.size() >= kWriteBlockBytes / 4) {
    if (Status sent = sendBuffer(file); !sent) return sent;
    return sendBytes(file, text);
  }
  file.buffer.append(text);
  if (file.buffer.size() >= kWriteBlockBytes) return sendBuffer(file);
  return kOk;
}

Status writeTextLine(TextWriter& file, std::string_view text) {
  if (!writable(file)) return {file.error};
  // The line and its end in one append: a line is written as often as read.
  file.buffer.reserve(file.buffer.size() + text.size() + 2);
  file.buffer.append(text).append("\r\n", 2);
  file.unsynced = true;
  if (file.buffer.size() >= kWriteBlockBytes) return sendBuffer(file);
  return kOk;
}

Status flushTextFile(TextWriter& file) {
  if (!writable(file)) return {file.error};
  if (Status sent = sendBuffer(file); !sent) return sent;
  if (!file.unsynced) return kOk;
  // A file system that cannot sync (a pipe, a read-only mount) has nothing
  // to lose by it.
  if (::fsync(file.fd) != 0 && errno != EINVAL && errno != EROFS) {
    file.error = lastError().error;
    return {file.error};
  }
  file.unsynced = false;
  return kOk;
}

Status closeTextFile(TextWriter& file) {
  if (file.fd < 0) return {file.error != 0 ? file.error : kNotOpen};
  Status status = flushTextFile(file);
  if (::close(file.fd) != 0 && status) status = lastError();
  file.fd = -1;
  return status;
}

Status openBlocks(BlockReader& file, const std::string& path) {
  closeBlocks(file);
  int fd = -1;
  struct stat info {};
  if (Status opened = openRegularFd(path, O_RDONLY, 0, fd, info); !opened) return opened;
  readFromFd(file, fd);
  return kOk;
}

Status openKnownBlocks(BlockReader& file, const std::string& path, std::string& opened) {
  const Status exact = openBlocks(file, path);
  if (exact) {
    opened = path;
    return kOk;
  }
  // The directory part as the system splits it: only "/" separates.
  size_t cut = path.rfind('/');
  std::string dir = cut == std::string::npos ? "" : path.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.empty()) return exact;
  DIR* listing = opendir(dir.empty() ? "." : dir.c_str());
  if (!listing) return exact;
  Status found = exact;
  while (struct dirent* entry = readdir(listing)) {
    if (!sameNameIgnoringCase(entry->d_name, name)) continue;
    std::string candidate = dir + entry->d_name;
    found = openBlocks(file, candidate);
    if (found) {
      opened = candidate;
      break;
    }
  }
  closedir(listing);
  return found;
}

bool nextBlock(BlockReader& file, std::string_view& block) {
  if (file.fd < 0 || file.error != 0) return false;
  // Made here alone, so that the buffer always has the size read into it.
  if (!file.buffer) file.buffer = std::make_unique_for_overwrite<char[]>(file.blockBytes);
  size_t wanted = file.blockBytes;
  if (file.unread >= 0) wanted = std::min(wanted, static_cast<size_t>(file.unread));
  const ssize_t n = wanted == 0 ? 0 : readSome(file.fd, file.buffer.get(), wanted);
  if (n < 0) file.error = kReadFault;
  if (n <= 0) return false;
  block = std::string_view(file.buffer.get(), static_cast<size_t>(n));
  file.consumed += n;
  if (file.unread >= 0) file.unread -= n;
  return true;
}

bool rewindBlocks(BlockReader& file) {
  if (file.fd < 0 || ::lseek(file.fd, 0, SEEK_SET) != 0) return false;
  file.error = 0;
  file.consumed = 0;
  file.unread = -1;
  return true;
}

void closeBlocks(BlockReader& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  file.unread = -1;
}

Status appendFileBytes(TextWriter& out, const std::string& path) {
  BlockReader in;
  if (Status opened = openBlocks(in, path); !opened) return opened;
  std::string_view block;
  Status status = kOk;
  while (status && nextBlock(in, block)) status = writeText(out, block);
  if (status) status = blocksStatus(in);
  closeBlocks(in);
  return status;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

bool isWritableDirectory(const std::string& path) {
  return isDirectory(path) && faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

bool pathExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

int64_t fileSize(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
    return -1;
  }
  return static_cast<int64_t>(info.st_size);
}

Status removeFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? kOk : lastError();
}

Status renameFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? kOk : lastError();
}

Status truncateFile(const std::string& path, int64_t size) {
  return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0 ? kOk : lastError();
}

namespace {

Status readBytesAt(int fd, int64_t offset, size_t count, std::string& out) {
  out.resize(count);
  size_t got = 0;
  Status status = kOk;
  while (got < count) {
    ssize_t n = ::pread(fd, out.data() + got, count - got,
                        static_cast<off_t>(offset + static_cast<int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) status = {kReadFault};
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return status;
}

}  // namespace

Status readFileBytes(const std::string& path, int64_t offset, size_t count,
                     std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return openFailure();
  Status status = readBytesAt(fd, offset, count, out);
  ::close(fd);
  return status;
}

Status readSmallFd(int fd, size_t limit, std::string& text) {
  text.resize(limit + 1);
  size_t got = 0;
  Status status = kOk;
  while (got < text.size()) {
    const ssize_t n = readSome(fd, text.data() + got, text.size() - got);
    if (n < 0) status = {kReadFault};
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  return status;
}

Status truncateOpenFile(TextWriter& file, int64_t size) {
  file.buffer.clear();
  file.error = 0;
  if (::ftruncate(file.fd, static_cast<off_t>(size)) != 0) return lastError();
  file.unsynced = true;
  return flushTextFile(file);
}

namespace {

int64_t sizeOfFd(int fd) {
  struct stat info {};
  return fd >= 0 && fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

}  // namespace

int64_t openFileSize(TextWriter& file) {
  if (!sendBuffer(file)) return -1;
  return sizeOfFd(file.fd);
}

int64_t openFileSize(const BlockReader& file) { return sizeOfFd(file.fd); }

Status readOpenFileBytes(TextWriter& file, int64_t offset, size_t count, std::string& out) {
  out.clear();
  if (Status sent = sendBuffer(file); !sent) return sent;
  return readBytesAt(file.fd, offset, count, out);
}

Status syncDirectory(const std::string& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lastError();
  Status status = kOk;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) status = lastError();
  ::close(fd);
  return status;
}

Status pathStatus(const std::string& path) {
  struct stat info {};
  if (path.empty() || lstat(path.c_str(), &info) == 0) return kOk;
  if (errno == ENAMETOOLONG || errno == ELOOP) return lastError();
  return kOk;
}

std::string currentDirectory() {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return ".";
  return buffer;
}

std::string absolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string dir = currentDirectory();
  if (path.empty() || path == ".") return dir;
  if (path.rfind("./", 0) == 0) return dir + "/" + path.substr(2);
  return dir + "/" + path;
}

int64_t diskFreeBytes(const std::string& dir) {
  std::string probe = dir.empty() ? "." : dir;
  for (;;) {
    struct statvfs info {};
    if (statvfs(probe.c_str(), &info) == 0) {
      return static_cast<int64_t>(info.f_bavail) *
             static_cast<int64_t>(info.f_frsize);
    }
    if (errno != ENOENT && errno != ENOTDIR) return -1;
    // Measure the nearest parent that exists, as DOS measured the drive.
    while (probe.size() > 1 && probe.back() == '/') probe.pop_back();
    size_t cut = probe.rfind('/');
    if (cut == std::string::npos) {
      if (probe == ".") return -1;
      probe = ".";
    } else if (cut == 0) {
      if (probe == "/") return -1;
      probe = "/";
    } else {
      probe.resize(cut);
    }
  }
}

}  // namespace common
