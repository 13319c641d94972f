// Paths: the directory part of a path, searches along the PATH list and
// along ";"-separated prefix lists, and which arguments are options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace common {

// The directory part of a path with its final separator: up to its last "/",
// ":" or "\" (not the second byte of a double-byte character); empty when it
// has none.
std::string directoryOf(std::string_view path);

// The path without its directory part.
std::string nameOf(std::string_view path);

// True when a command-line argument is an option: it begins with "-", or
// with "/" and holds no second "/" and names no existing file or directory
// (so /C- is an option and /home/me/logs/ a path).
bool isOptionArgument(const std::string& arg);

// The n-th directory (from 1) of a PATH value (split at ":"), with a final
// separator added unless it has one; empty beyond the last element. Never
// cut: a path is the system's bytes.
std::string pathElement(std::string_view pathValue, int n);

// The directories of a PATH value that are searched, in order, each with its
// final separator: empty and relative elements are skipped, so that what is
// found never depends on the current directory.
std::vector<std::string> searchedDirectories(std::string_view pathValue);

// Tries each searched directory of the PATH value in order, then the
// current directory, for `name` (known names with the case-insensitive
// fallback). On success the file stays open in `file`, `found` receives the
// path opened and `dir` the directory with its final separator (the current
// directory's full path for the last try).
bool searchPath(std::string_view pathValue, const std::string& name,
                BlockReader& file, std::string& dir, std::string& found);

// What a standard-error hint says of a file that is there but was not read
// (`error` from opening it): no regular file (a device, a FIFO), or the
// error number. Empty when the open failed because nothing is there.
std::string unreadableFileNote(const std::string& path, int error);

// Tries each element of the ";"-separated list followed by `name` (no
// separator inserted) until one opens or an element is empty. On success the
// file stays open, `prefix` receives the element that worked and `found` the
// path opened.
bool searchList(std::string_view list, const std::string& name,
                BlockReader& file, std::string& prefix, std::string& found);

}  // namespace common
