/*
 * Opens, makes and deletes regular files that belong to a given user. Existing files are opened
 * through openOwn, which adds the refusal of links and the check of the owner; new ones come from
 * createOwnFile. Unique files have two sides: createUniqueFile picks a name with uniqueName and
 * holds its flock, and removeStaleFiles later knows such names by isUniqueName and takes a lock it
 * can get as the sign that the maker is gone. Closing the descriptor gives up that claim, so a
 * unique file must stay open while it is in use.
 */
#include "platform/own_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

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
  // The owner is read from the status of the opened file, not looked up by path again, so a name
  // exchanged meanwhile can't mislead the check.
  if (!isOwnedBy(info, owner)) {
    ::close(fd);
    // openOwnBlocks passes its reader's own `fd` here; a closed number left in it could later
    // close some other file.
    fd = -1;
    return {kNotRegularFile};
  }
  return kOk;
}

Status writerOn(TextWriter& file, const std::string& path, int fd, Status status) {
  file = TextWriter{};
  if (!status) return status;
  file.fd = fd;
  file.path = path;
  return kOk;
}

// The bits asked for, whatever the process's umask took away.
Status giveMode(int fd, uint32_t mode) {
  // With umask 022, open makes a file asked for as 0664 with 0644; fchmod is not subject to the
  // umask and restores 0664.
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
  // Closed first, because openOwn overwrites file.fd and the former descriptor would be lost.
  closeBlocks(file);
  if (Status opened = openOwn(path, O_RDONLY, 0, owner, file.fd); !opened) return opened;
  file.error = 0;
  file.consumed = 0;
  return kOk;
}

Status openOwnFile(TextWriter& file, const std::string& path, uint32_t owner) {
  int fd = -1;
  return writerOn(file, path, fd, openOwn(path, O_RDWR | O_APPEND, 0, owner, fd));
}

Status openOrCreateOwnFile(TextWriter& file, const std::string& path, uint32_t mode,
                           uint32_t owner, bool& created) {
  created = false;
  // Making comes before opening: O_EXCL joins the test for the name and the making in one step, so
  // `created` is true just for the call that made the file. A link at the path gives 80 as well,
  // and openOwnFile then refuses it.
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
    // `given` took its error before close and unlink ran, either of which may change errno.
    return given;
  }
  file.fd = fd;
  file.path = path;
  file.unsynced = true;  // a new file is synced even with nothing in it
  return kOk;
}

namespace {

// Shared by uniqueName and isUniqueName: a character added for one must be known to the other, or
// stale files would stay.
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kUniqueLetters = 6;

}  // namespace

std::string uniqueName(std::string_view prefix) {
  static std::random_device random;
  std::string name(prefix);
  // 62 characters in six places give about 56.8 billion names, so a clash is rare but possible;
  // createUniqueFile tries again then.
  for (size_t i = 0; i < kUniqueLetters; ++i) name += kLetters[random() % kLetters.size()];
  return name;
}

bool isUniqueName(std::string_view name, std::string_view prefix) {
  // After the prefix ".WTERM.TEL.", "abc123" passes, "abc12" fails on its length and "abc-12" on
  // its hyphen.
  if (name.size() != prefix.size() + kUniqueLetters || name.substr(0, prefix.size()) != prefix) {
    return false;
  }
  return name.substr(prefix.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

namespace {

bool lockWithoutWaiting(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    // False covers a lock held elsewhere as well as a failure; errno still tells which.
    if (errno != EINTR) return false;
  }
}

}  // namespace

Status createUniqueFile(TextWriter& file, const std::string& prefix, uint32_t mode,
                        std::string& path) {
  // Starts as "exists" so that the loop runs at least once. Another error ends it at once, and
  // after 100 taken names the caller gets 80.
  Status status = {kFileExists};
  for (int attempt = 0; attempt < 100 && status.error == kFileExists; ++attempt) {
    path = uniqueName(prefix);
    status = createOwnFile(file, path, mode);
  }
  if (status && !lockWithoutWaiting(file.fd)) {
    // Read before the cleanup below can change errno.
    status = lastError();
    ::close(file.fd);
    ::unlink(path.c_str());
    file = TextWriter{};
  }
  return status;
}

void removeStaleFiles(const std::string& prefix, uint32_t owner) {
  // "/tmp/.WTERM.TEL." splits into "/tmp/" and ".WTERM.TEL."; a prefix without a slash means the
  // current directory.
  const size_t cut = prefix.rfind('/');
  const std::string dirPath = cut == std::string::npos ? "." : prefix.substr(0, cut + 1);
  const std::string namePrefix = cut == std::string::npos ? prefix : prefix.substr(cut + 1);
  DIR* dir = opendir(dirPath.c_str());
  if (!dir) return;
  while (struct dirent* entry = readdir(dir)) {
    if (!isUniqueName(entry->d_name, namePrefix)) continue;
    // O_NONBLOCK keeps a FIFO with a matching name from holding up the sweep before fstat can
    // reject it.
    const int fd = ::openat(dirfd(dir), entry->d_name,
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // `held` is the file behind the descriptor, `named` what the name stands for now; equal device
    // and inode numbers mean they are the same file.
    struct stat held {}, named {};
    // The lock tells whether its maker lives; the name must still be the
    // file locked when it goes.
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && isOwnedBy(held, owner) &&
        lockWithoutWaiting(fd) &&
        fstatat(dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      (void)::unlinkat(dirfd(dir), entry->d_name, 0);
    }
    ::close(fd);
  }
  closedir(dir);
}

Status readSmallOwnFile(const std::string& path, uint32_t owner, size_t limit, std::string& text) {
  text.clear();
  int fd = -1;
  if (Status opened = openOwn(path, O_RDONLY, 0, owner, fd); !opened) return opened;
  // readSmallFd closes `fd`, so it is not closed here.
  return readSmallFd(fd, limit, text);
}

Status removeOwnFile(const std::string& path, uint32_t owner) {
  struct stat info {};
  // lstat looks at a link itself rather than its target, so a link fails the S_ISREG test below.
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? kOk : lastError();
  if (!S_ISREG(info.st_mode) || !isOwnedBy(info, owner)) return {kNotRegularFile};
  return ::unlink(path.c_str()) == 0 ? kOk : lastError();
}

}  // namespace common
