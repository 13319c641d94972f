/*
 * Makes a uniquely named directory under the system's temporary one, resolves relative paths
 * against it and deletes the tree on destruction.
 */
#include "tests/support/scratch_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "yrn-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

}  // namespace

ScratchDir::ScratchDir() : dir(makeTempDir()) {}

ScratchDir::~ScratchDir() {
  // With an error_code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

std::string ScratchDir::write(const std::string& relative,
                              const std::string& bytes) const {
  fs::path target = fs::path(dir) / relative;
  fs::create_directories(target.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are flushed before the
  // path is returned.
  std::ofstream(target, std::ios::binary | std::ios::trunc) << bytes;
  return target.string();
}

std::string ScratchDir::read(const std::string& relative) const {
  std::ifstream in(fs::path(dir) / relative, std::ios::binary);
  std::stringstream all;
  // A file that does not open reads as "".
  all << in.rdbuf();
  return all.str();
}

bool ScratchDir::exists(const std::string& relative) const {
  return fs::exists(fs::path(dir) / relative);
}

std::string ScratchDir::path(const std::string& relative) const {
  // Joining an empty path would add a trailing "/".
  return relative.empty() ? dir : (fs::path(dir) / relative).string();
}
