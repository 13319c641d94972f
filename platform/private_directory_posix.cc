/*
 * Makes the path part by part, opens its last directory and checks the open descriptor, not the
 * name, so the answer holds for the very directory that later calls use. A file is then replaced
 * relative to that descriptor. The order is write, close, rename, sync: the name changes only
 * after the bytes are written and the file is closed without error.
 */
#include "platform/private_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/open_posix.h"

namespace common {

namespace {

constexpr int kFileExists = 80;  // DOS: the file exists

// Makes each missing directory of the absolute path, 0700.
Status makeDirectories(const std::string& path) {
  // "/a/b" gives "/a", then at npos the whole "/a/b", after which the loop returns.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string upTo = path.substr(0, slash);
    if (!upTo.empty() && ::mkdir(upTo.c_str(), 0700) != 0 && errno != EEXIST) {
      return lastError();
    }
    if (slash == std::string::npos) return kOk;
  }
}

}  // namespace

Status openPrivateDirectory(Directory& dir, const std::string& path) {
  closeDirectory(dir);
  if (!path.starts_with('/')) return {kNotRegularFile};
  if (Status made = makeDirectories(path); !made) return made;
  dir.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir.fd < 0) {
    return errno == ELOOP || errno == ENOTDIR ? Status{kNotRegularFile} : lastError();
  }
  struct stat info {};
  if (fstat(dir.fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
      (info.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
    return kOk;
  }
  closeDirectory(dir);
  return {kNotRegularFile};
}

Status replaceFileIn(const Directory& dir, const std::string& name, std::string_view bytes) {
  TextWriter file;
  std::string temporary;
  // Starts as "exists" so that the loop makes its first attempt.
  Status made{kFileExists};
  for (int attempt = 0; attempt < 100 && made.error == kFileExists; ++attempt) {
    temporary = uniqueName(name + ".");
    made = createFileIn(dir, temporary, 0600, file);
  }
  if (!made) return made;
  file.path = temporary;
  Status status = writeText(file, bytes);
  // Closes even after a failed write, but the first failure is the one kept.
  if (Status closed = closeTextFile(file); status && !closed) status = closed;
  if (status) status = renameBetween(dir, temporary, dir, name);
  if (!status) {
    ::unlinkat(dir.fd, temporary.c_str(), 0);
    return status;
  }
  // A failure here comes after the rename: `name` already holds the new bytes.
  return syncDirectory(dir);
}

}  // namespace common
