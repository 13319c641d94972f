#include "platform/own_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/open_posix.h"

namespace common {

namespace {

constexpr int kFileExists = 80;  // DOS: the file exists

bool isOwnedBy(const struct stat& info, uint32_t owner) { return info.st_uid == owner; }

// Opens through openRegularFd and keeps only a file of the right owner.
Status openOwn(const std::string& path, int flags, mode_t mode, uint32_t owner, int& fd) {
  struct stat info {};
  if (Status opened = openRegularFd(path, flags | O_NOFOLLOW, mode, fd, info); !opened) {
    return opened;
  }
  if (!isOwnedBy(info, owner)) {
    ::close(fd);
    fd = -1;
    return {kNotRegularFile};
  }
  return kOk;
}

Status writerOn(TextWriter& file, int fd, Status status) {
  file = TextWriter{};
  if (!status) return status;
  file.fd = fd;
  return kOk;
}

// The bits asked for, whatever the process's umask took away.
Status giveMode(int fd, uint32_t mode) {
  return ::fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0 ? kOk : lastError();
}

}  // namespace

uint32_t ownerOfNewFiles(uint32_t logOwner) {
  return geteuid() == 0 ? logOwner : static_cast<uint32_t>(geteuid());
}

uint32_t effectiveUser() { return static_cast<uint32_t>(geteuid()); }

bool isOwnRegularFile(const FileIdentity& name, uint32_t owner) {
  return name.exists && name.isRegular && !name.isLink && name.owner == owner;
}

Status openOwnBlocks(BlockReader& file, const std::string& path, uint32_t owner) {
  closeBlocks(file);
  if (Status opened = openOwn(path, O_RDONLY, 0, owner, file.fd); !opened) return opened;
  file.error = 0;
  file.consumed = 0;
  return kOk;
}

Status openOwnFile(TextWriter& file, const std::string& path, uint32_t owner) {
  int fd = -1;
  return writerOn(file, fd, openOwn(path, O_RDWR | O_APPEND, 0, owner, fd));
}

Status openOrCreateOwnFile(TextWriter& file, const std::string& path, uint32_t mode,
                           uint32_t owner, bool& created) {
  created = false;
  Status status = createOwnFile(file, path, mode);
  if (status) {
    created = true;
    return kOk;
  }
  if (status.error != kFileExists) return status;
  return openOwnFile(file, path, owner);
}

Status createOwnFile(TextWriter& file, const std::string& path, uint32_t mode) {
  file = TextWriter{};
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(mode & 07777));
  if (fd < 0) {
    if (errno == EEXIST) return {kFileExists};
    if (errno == ELOOP || errno == EISDIR) return {kNotRegularFile};
    return lastError();
  }
  if (Status given = giveMode(fd, mode); !given) {
    ::close(fd);
    ::unlink(path.c_str());
    return given;
  }
  file.fd = fd;
  file.unsynced = true;  // a new file is synced even with nothing in it
  return kOk;
}

Status createUniqueFile(TextWriter& file, const std::string& prefix, uint32_t mode,
                        std::string& path) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  Status status = {kFileExists};
  for (int attempt = 0; attempt < 100 && status.error == kFileExists; ++attempt) {
    path = prefix;
    for (int i = 0; i < 6; ++i) path += kLetters[random() % (sizeof kLetters - 1)];
    status = createOwnFile(file, path, mode);
  }
  return status;
}

Status removeOwnFile(const std::string& path, uint32_t owner) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? kOk : lastError();
  if (!S_ISREG(info.st_mode) || !isOwnedBy(info, owner)) return {kNotRegularFile};
  return ::unlink(path.c_str()) == 0 ? kOk : lastError();
}

namespace {

bool isPrivate(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

}  // namespace

bool isPrivateDirectory(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && isPrivate(info);
}

Status makePrivateDirectory(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    if (!isPrivate(info)) return {kNotRegularFile};
    if (Status removed = removePrivateDirectory(path); !removed) return removed;
  }
  if (::mkdir(path.c_str(), 0700) != 0) return lastError();
  return ::chmod(path.c_str(), 0700) == 0 ? kOk : lastError();
}

Status removePrivateDirectory(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return lastError();
  Status status = kOk;
  while (struct dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (::unlinkat(dirfd(dir), name.c_str(), 0) != 0 && status) status = lastError();
  }
  closedir(dir);
  if (::rmdir(path.c_str()) != 0 && status) status = lastError();
  return status;
}

}  // namespace common
