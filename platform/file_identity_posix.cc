/*
 * Turns stat results into identities that can be compared, and carries a file's mode and ownership
 * over to another. Lookups by path and by open descriptor fill the same structure through one
 * conversion, so a name can be matched against a file already open. A failed lookup gives an
 * identity that does not exist, with an error only when the cause is something other than absence.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/open_posix.h"

namespace common {

FileIdentity identityFromStat(const struct stat& info) {
  FileIdentity id;
  id.exists = true;
  id.device = static_cast<uint64_t>(info.st_dev);
  id.inode = static_cast<uint64_t>(info.st_ino);
  id.mode = static_cast<uint32_t>(info.st_mode & 07777);
  id.owner = static_cast<uint32_t>(info.st_uid);
  id.group = static_cast<uint32_t>(info.st_gid);
  id.size = static_cast<int64_t>(info.st_size);
  id.modifySeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
  id.modifyNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
  id.changeSeconds = static_cast<int64_t>(info.st_ctim.tv_sec);
  id.changeNanoseconds = static_cast<int64_t>(info.st_ctim.tv_nsec);
  id.isRegular = S_ISREG(info.st_mode);
  id.isLink = S_ISLNK(info.st_mode);
  return id;
}

namespace {

FileIdentity failedIdentity() {
  FileIdentity id;
  // A missing name or parent is an answer, not a failure, so error stays 0. This reads errno, so
  // nothing may run between the failed call and this one.
  if (errno != ENOENT && errno != ENOTDIR) id.error = lastError().error;
  return id;
}

FileIdentity identityOfFd(int fd) {
  struct stat info {};
  if (fd < 0) return {};
  return fstat(fd, &info) == 0 ? identityFromStat(info) : failedIdentity();
}

}  // namespace

FileIdentity identityOf(const std::string& path) {
  struct stat info {};
  if (path.empty()) return {};
  return stat(path.c_str(), &info) == 0 ? identityFromStat(info) : failedIdentity();
}

FileIdentity identityOfName(const std::string& path) {
  struct stat info {};
  if (path.empty()) return {};
  return lstat(path.c_str(), &info) == 0 ? identityFromStat(info) : failedIdentity();
}

FileIdentity identityOfOpen(const BlockReader& file) { return identityOfFd(file.fd); }

FileIdentity identityOfOpen(const TextWriter& file) { return identityOfFd(file.fd); }

bool isSameFile(const FileIdentity& a, const FileIdentity& b) {
  // Without the exists checks two missing files would match, as both have device 0 and inode 0.
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

LinkEnd followLinks(const std::string& path) {
  LinkEnd end;
  end.target = path;
  std::string at = path;
  struct stat info {};
  bool first = true;
  // As many links as the system follows in one path.
  for (int hop = 0; hop < 40 && lstat(at.c_str(), &info) == 0 && S_ISLNK(info.st_mode); ++hop) {
    // The first link has no predecessor to compare with; each later one is compared with the link
    // before it.
    if (!first && info.st_uid != end.linkOwner) end.oneOwner = false;
    end.linkOwner = static_cast<uint32_t>(info.st_uid);
    first = false;
    char to[PATH_MAX];
    const ssize_t n = readlink(at.c_str(), to, sizeof to - 1);
    if (n <= 0) return end;
    const std::string next(to, static_cast<size_t>(n));
    const size_t cut = at.rfind('/');
    // A relative target counts from the link's own directory: "/a/b" leading to "c" gives "/a/c".
    at = next[0] == '/' || cut == std::string::npos ? next : at.substr(0, cut + 1) + next;
  }
  char resolved[PATH_MAX];
  // A dangling or looping link fails in realpath: target stays the given path and followed false,
  // though the owner fields keep what the walk found.
  if (first || !realpath(path.c_str(), resolved)) return end;
  end.target = resolved;
  end.followed = true;
  return end;
}

Status giveOwnerAndMode(TextWriter& file, const FileIdentity& like) {
  if (::fchmod(file.fd, static_cast<mode_t>(like.mode)) != 0) return lastError();
  struct stat info {};
  if (fstat(file.fd, &info) != 0) return lastError();
  // Matching ownership needs no fchown, so this succeeds without any privilege.
  if (info.st_uid == like.owner && info.st_gid == like.group) return kOk;
  if (::fchown(file.fd, like.owner, like.group) == 0) return kOk;
  // Only the superuser gives a file away; a user keeps the file its own.
  if (errno == EPERM && geteuid() != 0) return kOk;
  return lastError();
}

// The umask holds the bits to withhold: mode 0640 gives 0137.
void limitNewFileModes(uint32_t mode) { ::umask(static_cast<mode_t>(~mode & 0777)); }

}  // namespace common
