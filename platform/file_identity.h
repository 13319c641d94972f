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
  int64_t size = 0;
  // The last write to the file, and the last change of it or of its status
  // (a rename, say), to the nanosecond: a file made anew differs in them
  // even when it gets the same file number.
  int64_t modifySeconds = 0;
  int64_t modifyNanoseconds = 0;
  int64_t changeSeconds = 0;
  int64_t changeNanoseconds = 0;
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

// Where a path leads when it is a symbolic link.
struct LinkEnd {
  // The file at the end of the links, as a full path; the path itself when
  // it is no link or the links cannot be followed to a file.
  std::string target;
  bool followed = false;  // target is the end of one link or more
  bool oneOwner = true;   // every link on the way has the same owner
  uint32_t linkOwner = 0;
};
LinkEnd followLinks(const std::string& path);

// Gives the open file the permission bits of `like` and, where the user may
// (always for the superuser), its owner and group.
Status giveOwnerAndMode(TextWriter& file, const FileIdentity& like);

// Files this process and its children make from now on get no permission
// bit that `mode` lacks (the umask).
void limitNewFileModes(uint32_t mode);

}  // namespace common
