#include "platform/written_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_lock.h"
#include "platform/open_posix.h"
#include "platform/output_text.h"
#include "platform/own_files.h"

namespace common {

namespace {

bool namesOpenFile(const std::string& path, int fd) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A new file, or else the user's regular file that is there.
Status openOrMake(const std::string& path, int& fd, bool& created) {
  created = false;
  fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
              0666);
  if (fd >= 0) {
    created = true;
    return kOk;
  }
  if (errno != EEXIST) return lastError();
  struct stat info {};
  if (Status opened = openRegularFd(path, O_RDWR | O_APPEND | O_NOFOLLOW, 0, fd, info);
      !opened) {
    return opened;
  }
  if (info.st_uid == geteuid()) return kOk;
  ::close(fd);
  fd = -1;
  return {kNotRegularFile};
}

// The permission bits a file made by open(2) with 0666 gets.
uint32_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~static_cast<uint32_t>(mask);
}

}  // namespace

Status openLockedOwnFile(TextWriter& file, const std::string& path, bool& created) {
  file = TextWriter{};
  // The run that held the lock may have removed a file it had made: a lock
  // won on a removed file is no lock on the name, so the name is opened
  // again until it still names the locked file.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (Status opened = openOrMake(path, file.fd, created); !opened) return opened;
    if (Status locked = lockOpenFile(file); !locked) {
      removeAndClose(file, created ? path : "");
      return locked;
    }
    if (namesOpenFile(path, file.fd)) {
      file.path = path;
      return kOk;
    }
    ::close(file.fd);
    file.fd = -1;
  }
  return {kLocked};
}

Status readerFromStart(BlockReader& reader, const TextWriter& file) {
  closeBlocks(reader);
  const int fd = ::fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return lastError();
  // The copy shares the writer's position, which its appends do not use.
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    const Status failed = lastError();
    ::close(fd);
    return failed;
  }
  readFromFd(reader, fd);
  return kOk;
}

void removeAndClose(TextWriter& file, const std::string& path) {
  if (file.fd < 0) return;
  if (!path.empty() && namesOpenFile(path, file.fd)) ::unlink(path.c_str());
  ::close(file.fd);
  file = TextWriter{};
}

Status replaceOwnFile(const std::string& path, std::string_view bytes) {
  struct stat named {};
  uint32_t mode = 0;
  if (::lstat(path.c_str(), &named) == 0) {
    if (!S_ISREG(named.st_mode) || named.st_uid != geteuid()) return {kNotRegularFile};
    mode = named.st_mode & 0777;
  } else if (errno == ENOENT) {
    mode = newFileMode();
  } else {
    return lastError();
  }
  const size_t cut = path.rfind('/') + 1;  // 0 without a directory
  TextWriter temp;
  std::string tempPath;
  Status status =
      createUniqueFile(temp, path.substr(0, cut) + "." + path.substr(cut) + ".", mode, tempPath);
  if (!status) return status;
  status = writeText(temp, bytes);
  const Status closed = closeTextFile(temp);
  if (status) status = closed;
  if (status) status = renameFile(tempPath, path);
  if (!status) ::unlink(tempPath.c_str());
  return status;
}

namespace {

std::string whatStandsAt(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "it cannot be looked at";
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (S_ISFIFO(info.st_mode)) return "it is a FIFO";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device";
  if (S_ISSOCK(info.st_mode)) return "it is a socket";
  if (S_ISDIR(info.st_mode)) return "it is a directory";
  if (!S_ISREG(info.st_mode)) return "it is no regular file";
  if (info.st_uid != geteuid()) {
    return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
  }
  return "it is no regular file of the user's";  // it was, a moment ago
}

}  // namespace

std::string refusalHint(std::string_view what, const std::string& path) {
  return std::string(what) + " " + displayPath(path) + " was not written: " + whatStandsAt(path);
}

std::string writeFailureHint(std::string_view what, const std::string& path, Status failure) {
  if (failure.error == kNotRegularFile) return refusalHint(what, path);
  std::string cause;
  switch (failure.error) {
    // A file is made with its name: only its directory can be missing.
    case 2: cause = "its directory does not exist"; break;
    case 3: cause = "a part of its path is no directory"; break;
    case 5: cause = "access is refused"; break;
    case 8: cause = "not enough memory"; break;
    case kLocked: cause = "another process holds its lock"; break;
    case 101: cause = "the disk is full"; break;
    case 150: cause = "the file system is read-only"; break;
    default: cause = "it could not be written"; break;
  }
  std::string hint(what);
  if (!hint.empty()) hint += ' ';
  return hint + displayPath(path) + " was not written: " + cause + " (DosEr " +
         std::to_string(failure.error) + ")";
}

}  // namespace common
