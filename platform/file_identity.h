// Whether two paths name one file, where a link leads, owners and
// permission bits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/status.h"

namespace common {

// Which file a path or an open file is, and whose.
struct FileIdentity {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint32_t mode = 0;  // permission bits
  uint32_t owner = 0;
  uint32_t group = 0;
  bool isRegular = false;
  bool isLink = false;  // only from identityOfName
  // Why the file could not be looked at; 0 also when nothing is there.
  int error = 0;
};

// The file the path names, links followed.
FileIdentity identityOf(const std::string& path);
// The path's own entry: a symbolic link is not followed.
FileIdentity identityOfName(const std::string& path);
FileIdentity identityOfOpen(const BlockReader& file);
FileIdentity identityOfOpen(const TextWriter& file);
// The same file: the same file system and file number.
bool isSameFile(const FileIdentity& a, const FileIdentity& b);

// True when both paths exist and name the same file (the same file system
// and file number), however differently they are written.
bool sameFile(const std::string& a, const std::string& b);

// The file a symbolic link leads to (followed to its end, as a full path);
// `path` itself when it is no link or the link cannot be followed.
std::string linkTarget(const std::string& path);

// Gives the open file the permission bits of `like` and, where the user may
// (always for the superuser), its owner and group.
Status giveOwnerAndMode(TextWriter& file, const FileIdentity& like);

// Files this process and its children make from now on get no permission
// bit that `mode` lacks (the umask).
void limitNewFileModes(uint32_t mode);

}  // namespace common
