#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace common {

namespace {

FileIdentity identityFrom(const struct stat& info) {
  FileIdentity id;
  id.exists = true;
  id.device = static_cast<uint64_t>(info.st_dev);
  id.inode = static_cast<uint64_t>(info.st_ino);
  id.mode = static_cast<uint32_t>(info.st_mode & 07777);
  id.owner = static_cast<uint32_t>(info.st_uid);
  id.group = static_cast<uint32_t>(info.st_gid);
  id.isRegular = S_ISREG(info.st_mode);
  id.isLink = S_ISLNK(info.st_mode);
  return id;
}

FileIdentity failedIdentity() {
  FileIdentity id;
  if (errno != ENOENT && errno != ENOTDIR) id.error = lastError().error;
  return id;
}

FileIdentity identityOfFd(int fd) {
  struct stat info {};
  if (fd < 0) return {};
  return fstat(fd, &info) == 0 ? identityFrom(info) : failedIdentity();
}

}  // namespace

FileIdentity identityOf(const std::string& path) {
  struct stat info {};
  if (path.empty()) return {};
  return stat(path.c_str(), &info) == 0 ? identityFrom(info) : failedIdentity();
}

FileIdentity identityOfName(const std::string& path) {
  struct stat info {};
  if (path.empty()) return {};
  return lstat(path.c_str(), &info) == 0 ? identityFrom(info) : failedIdentity();
}

FileIdentity identityOfOpen(const BlockReader& file) { return identityOfFd(file.fd); }

FileIdentity identityOfOpen(const TextWriter& file) { return identityOfFd(file.fd); }

bool isSameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

bool sameFile(const std::string& a, const std::string& b) {
  return isSameFile(identityOf(a), identityOf(b));
}

std::string linkTarget(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return path;
  return resolved;
}

Status giveOwnerAndMode(TextWriter& file, const FileIdentity& like) {
  if (::fchmod(file.fd, static_cast<mode_t>(like.mode)) != 0) return lastError();
  struct stat info {};
  if (fstat(file.fd, &info) != 0) return lastError();
  if (info.st_uid == like.owner && info.st_gid == like.group) return kOk;
  if (::fchown(file.fd, like.owner, like.group) == 0) return kOk;
  // Only the superuser gives a file away; a user keeps the file its own.
  if (errno == EPERM && geteuid() != 0) return kOk;
  return lastError();
}

void limitNewFileModes(uint32_t mode) { ::umask(static_cast<mode_t>(~mode & 0777)); }

}  // namespace common
