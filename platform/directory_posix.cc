/*
 * Works on directories through an open descriptor, so that once a directory is open its own path
 * is not looked up again. Names are passed with that descriptor to the "at" system calls, and a
 * link under a name is refused or handled as the link itself. Kind and owner are checked on what
 * was actually opened, not on the name. makeUniqueDirectory hands its new directory to
 * openOwnDirectory for this check, and removeDirectory later empties, closes and deletes it.
 * Failures come back as a Status, which tests true when all went well.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/open_posix.h"

namespace common {

namespace {

constexpr int kFileExists = 80;  // DOS: the file exists

bool isUsersDirectory(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// Device and inode number together identify an entry; an inode number alone may recur on another
// file system.
bool sameEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The names in the directory, read through a descriptor of its own.
std::vector<std::string> namesOf(const Directory& dir) {
  std::vector<std::string> names;
  // Opening "." anew gives the listing its own read position, which a dup of dir.fd would share.
  // It also gives closedir a descriptor to close while dir.fd stays open.
  const int fd = ::openat(dir.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* listing = fdopendir(fd);
  if (!listing) {
    ::close(fd);
    return names;
  }
  while (struct dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(listing);
  return names;
}

}  // namespace

Status openDirectory(Directory& dir, const std::string& path) {
  closeDirectory(dir);
  // Unlike openOwnDirectory, this follows a link at the end of the path and accepts any owner.
  dir.fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return dir.fd >= 0 ? kOk : lastError();
}

void closeDirectory(Directory& dir) {
  if (dir.fd >= 0) ::close(dir.fd);
  dir.fd = -1;
}

Status lockDirectory(const Directory& dir) {
  for (;;) {
    if (::flock(dir.fd, LOCK_EX) == 0) return kOk;
    // A signal can interrupt the wait; only that case asks for the lock again.
    if (errno != EINTR) return lastError();
  }
}

Status syncDirectory(const Directory& dir) {
  // EINVAL and EROFS count as success: the descriptor cannot be synced, or the file system is
  // read-only.
  if (::fsync(dir.fd) != 0 && errno != EINVAL && errno != EROFS) return lastError();
  return kOk;
}

Status makeUniqueDirectory(const Directory& parent, const std::string& prefix, Directory& made,
                           std::string& name) {
  closeDirectory(made);
  // Only a name already taken leads to another try. After 100 taken names the result is error 80,
  // and `name` still holds the last one tried.
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = uniqueName(prefix);
    if (::mkdirat(parent.fd, name.c_str(), 0700) == 0) return openOwnDirectory(parent, name, made);
    if (errno != EEXIST) return lastError();
  }
  return {kFileExists};
}

std::vector<std::string> uniqueDirectories(const Directory& parent, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& name : namesOf(parent)) {
    struct stat info {};
    // The name is tested first, so only matching entries cost a stat. An entry that vanished since
    // the listing fails the stat and is left out.
    if (isUniqueName(name, prefix) &&
        fstatat(parent.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        isUsersDirectory(info)) {
      found.push_back(name);
    }
  }
  return found;
}

Status openOwnDirectory(const Directory& parent, const std::string& name, Directory& dir) {
  closeDirectory(dir);
  dir.fd = ::openat(parent.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // With these flags a link or a plain file fails with ELOOP or ENOTDIR; both are reported as
  // kNotRegularFile, other errors as they are.
  if (dir.fd < 0) return errno == ELOOP || errno == ENOTDIR ? Status{kNotRegularFile} : lastError();
  struct stat info {};
  if (fstat(dir.fd, &info) == 0 && isUsersDirectory(info)) return kOk;
  closeDirectory(dir);
  return {kNotRegularFile};
}

Status removeDirectory(const Directory& parent, const std::string& name, Directory& dir) {
  Status status = kOk;
  for (const std::string& entry : namesOf(dir)) {
    // Flag 0 deletes no subdirectory, so one in here gives an error. The first error is kept and
    // the remaining entries are still deleted.
    if (::unlinkat(dir.fd, entry.c_str(), 0) != 0 && status) status = lastError();
  }
  struct stat held {}, named {};
  // Compared before closing: while the descriptor is open, its inode number cannot pass to a new
  // directory put under the name.
  const bool same = fstat(dir.fd, &held) == 0 &&
                    fstatat(parent.fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                    sameEntry(held, named);
  closeDirectory(dir);
  // An error from deleting the files takes precedence over the mismatch.
  if (!same) return status ? Status{kNotRegularFile} : status;
  if (::unlinkat(parent.fd, name.c_str(), AT_REMOVEDIR) != 0 && status) status = lastError();
  return status;
}

FileIdentity identityIn(const Directory& dir, const std::string& name) {
  struct stat info {};
  if (fstatat(dir.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    FileIdentity none;
    // A missing entry is no error: it gives a FileIdentity as constructed, with `error` untouched.
    if (errno != ENOENT && errno != ENOTDIR) none.error = lastError().error;
    return none;
  }
  return identityFromStat(info);
}

Status createFileIn(const Directory& dir, const std::string& name, uint32_t mode,
                    TextWriter& file) {
  file = TextWriter{};
  const int fd = ::openat(dir.fd, name.c_str(),
                          O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(mode & 07777));
  if (fd < 0) return errno == EEXIST ? Status{kFileExists} : lastError();
  // The bits asked for, whatever the process's umask took away.
  if (::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0) {
    const Status failed = lastError();
    ::close(fd);
    ::unlinkat(dir.fd, name.c_str(), 0);
    return failed;
  }
  file.fd = fd;
  file.unsynced = true;  // a new file is synced even with nothing in it
  return kOk;
}

namespace {

// Opens a regular file and then compares the owner in the stat data filled in by that open.
Status openOwnIn(const Directory& dir, const std::string& name, int flags, uint32_t owner,
                 int& fd) {
  struct stat info {};
  if (Status opened = openRegularFdAt(dir.fd, name, flags | O_NOFOLLOW, 0, fd, info); !opened) {
    return opened;
  }
  if (info.st_uid == owner) return kOk;
  ::close(fd);
  // `fd` may be the caller's own file.fd, so the closed number must not remain there.
  fd = -1;
  return {kNotRegularFile};
}

}  // namespace

Status openFileIn(const Directory& dir, const std::string& name, uint32_t owner, TextWriter& file) {
  file = TextWriter{};
  return openOwnIn(dir, name, O_RDWR | O_APPEND, owner, file.fd);
}

Status openBlocksIn(const Directory& dir, const std::string& name, uint32_t owner,
                    BlockReader& file) {
  // Releases what the reader held before, then clears its error and count for the new file.
  closeBlocks(file);
  file.error = 0;
  file.consumed = 0;
  return openOwnIn(dir, name, O_RDONLY, owner, file.fd);
}

Status readSmallFileIn(const Directory& dir, const std::string& name, size_t limit,
                       std::string& text) {
  text.clear();
  int fd = -1;
  if (Status opened = openOwnIn(dir, name, O_RDONLY, geteuid(), fd); !opened) return opened;
  return readSmallFd(fd, limit, text);
}

Status renameBetween(const Directory& from, const std::string& fromName, const Directory& to,
                     const std::string& toName) {
  // A rename cannot cross file systems; that comes back as an error, with nothing copied.
  return ::renameat(from.fd, fromName.c_str(), to.fd, toName.c_str()) == 0 ? kOk : lastError();
}

}  // namespace common
