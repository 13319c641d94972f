/*
 * Splits paths into directory and name, tells option arguments from paths, and looks for files
 * through lists of directories. Both searches take one element at a time, put the file's name
 * straight after it and stop at the first that opens, handing back that element. The path search
 * falls back on the current directory; the list search does not.
 */
#include "common/path.h"

#include <algorithm>

#include "common/text.h"
#include "platform/output_text.h"
#include "platform/status.h"

namespace common {

namespace {

// The n-th element (from 1) of a list separated by `separator`; empty
// beyond the last.
std::string_view elementOf(std::string_view list, char separator, int n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int k = 1; k < n; ++k) {
    // Each pass steps over one separator: in "a:b", n = 2 starts at 2 and gives "b", while n = 3
    // finds no second separator and gives nothing.
    size_t sep = list.find(separator, start);
    if (sep == std::string_view::npos) return {};
    start = sep + 1;
  }
  size_t end = list.find(separator, start);
  if (end == std::string_view::npos) end = list.size();
  return list.substr(start, end - start);
}

}  // namespace

std::string directoryOf(std::string_view path) {
  size_t end = 0;  // just after the last separator
  for (size_t i = 0; i < path.size(); ++i) {
    // The byte after a double-byte lead is skipped unless it is "/", which still counts as a
    // separator.
    const unsigned char b = static_cast<unsigned char>(path[i]);
    if (b == '/' || b == ':' || b == '\\') {
      end = i + 1;
    } else if (startsDoubleByte(b) && i + 1 < path.size() && path[i + 1] != '/') {
      ++i;  // its second byte may be 0x5C and is no "\"
    }
  }
  return std::string(path.substr(0, end));
}

std::string nameOf(std::string_view path) {
  // The directory is a prefix of the path, so its length is where the name begins: 2 for
  // "a:b.txt".
  return std::string(path.substr(directoryOf(path).size()));
}

bool isOptionArgument(const std::string& arg) {
  if (arg.empty()) return false;
  if (arg[0] == '-') return true;
  if (arg[0] != '/') return false;
  // A second slash makes it a path, as in "/logs/x"; with one slash it is an option only if no
  // such path exists.
  return arg.find('/', 1) == std::string::npos && !pathExists(arg);
}

std::string pathElement(std::string_view pathValue, int n) {
  return addSeparator(elementOf(pathValue, ':', n));
}

std::vector<std::string> searchedDirectories(std::string_view pathValue) {
  std::vector<std::string> dirs;
  // Counted from the colons, because elementOf gives the same empty result for an empty element as
  // for one beyond the end.
  const int elements = 1 + static_cast<int>(std::count(pathValue.begin(), pathValue.end(), ':'));
  for (int n = 1; n <= elements; ++n) {
    std::string element = pathElement(pathValue, n);
    if (!element.empty() && element[0] == '/') dirs.push_back(std::move(element));
  }
  return dirs;
}

std::string unreadableFileNote(const std::string& path, int error) {
  if (error == 0 || error == 2 || error == 3) return {};
  if (error == kNotRegularFile) {
    return displayPath(path) + " is no regular file (a device, a FIFO or the like): not read";
  }
  return displayPath(path) + " cannot be read (DosEr " + std::to_string(error) + "): not read";
}

bool searchPath(std::string_view pathValue, const std::string& name,
                BlockReader& file, std::string& dir, std::string& found) {
  for (const std::string& element : searchedDirectories(pathValue)) {
    if (openKnownBlocks(file, element + name, found)) {
      dir = element;
      return true;
    }
  }
  // The current directory last: the bare name is opened, the full path is
  // reported.
  if (!openKnownBlocks(file, name, found)) return false;
  dir = addSeparator(currentDirectory());
  return true;
}

bool searchList(std::string_view list, const std::string& name,
                BlockReader& file, std::string& prefix, std::string& found) {
  for (int n = 1;; ++n) {
    std::string element = listElement(list, n);
    // The first empty element ends the search, so elements after it are not tried.
    if (element.empty()) return false;
    if (openKnownBlocks(file, element + name, found)) {
      prefix = element;
      return true;
    }
  }
}

}  // namespace common
