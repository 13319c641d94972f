// Whether two paths name one file, where a link leads, permission bits, and
// the DOS error number of the last failed file operation.
#pragma once

#include <string>

// True when both paths exist and name the same file (the same file system
// and file number), however differently they are written.
bool sameFile(const std::string& a, const std::string& b);

// The file a symbolic link leads to (followed to its end, as a full path);
// `path` itself when it is no link or the link cannot be followed.
std::string linkTarget(const std::string& path);

// Gives `to` the permission bits of `from`; false when it cannot.
bool copyPermissions(const std::string& from, const std::string& to);

// The DOS error number of the most recent failed operation of this thread:
// 2 no such file, 3 no such directory, 5 access refused, 8 out of memory,
// 101 disk full, 150 write-protected (a read-only file system); otherwise
// the system's error number, and 5 when the system gives none. Read it
// right after the failure, before any other call.
int lastDosError();
