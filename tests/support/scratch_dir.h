// A scratch directory for a test, removed with everything in it at the end
// of its scope.
#pragma once

#include <string>

struct ScratchDir {
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  // Writes `bytes` to the relative path, creating directories on the way,
  // and gives the file's full path.
  std::string write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  std::string path(const std::string& relative = "") const;
  std::string dir;
};
