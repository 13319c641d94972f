// Whether two paths name one file, where a link leads, permission bits.
#pragma once

#include <string>

#include "platform/status.h"

namespace common {

// True when both paths exist and name the same file (the same file system
// and file number), however differently they are written.
bool sameFile(const std::string& a, const std::string& b);

// The file a symbolic link leads to (followed to its end, as a full path);
// `path` itself when it is no link or the link cannot be followed.
std::string linkTarget(const std::string& path);

// Gives `to` the permission bits of `from`.
Status copyPermissions(const std::string& from, const std::string& to);

}  // namespace common
