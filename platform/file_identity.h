// Whether two paths name one file, and the DOS error number of the last
// failed file operation.
#pragma once

#include <string>

// True when both paths exist and name the same file (the same file system
// and file number), however differently they are written.
bool sameFile(const std::string& a, const std::string& b);

// The DOS error number of the most recent failed operation of this thread:
// 2 no such file, 3 no such directory, 5 access refused, 8 out of memory,
// 101 disk full, 150 write-protected (a read-only file system); otherwise
// the system's error number, and 5 when the system gives none. Read it
// right after the failure, before any other call.
int lastDosError();
