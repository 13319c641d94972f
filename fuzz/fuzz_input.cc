/*
 * Gives the fuzz targets one scratch directory for the whole process, made on the first request
 * and reused by later runs, with helpers to split an input, write it out and check for leaked
 * descriptors. Set-up failures abort rather than return.
 */
#include "fuzz/fuzz_input.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  return ::remove(path);
}

std::string made;

void removeScratch() {
  // FTW_DEPTH visits a directory's contents before the directory itself, since remove() takes only
  // an empty one; FTW_PHYS keeps the walk from following links.
  if (!made.empty()) nftw(made.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

void splitPair(std::string_view input, std::string_view& first, std::string_view& second) {
  size_t at = input.find(kPairSeparator);
  if (at == std::string_view::npos) {
    first = {};
    second = input;
    return;
  }
  first = input.substr(0, at);
  second = input.substr(at + kPairSeparator.size());
}

const std::string& scratchDirectory() {
  if (made.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/yrn_fuzz_XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    made = pattern;
    std::atexit(removeScratch);
  }
  return made;
}

void writeWholeFile(const std::string& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

void checkNoOpenFilesLeft() {
  // The lowest free descriptor: above a handful means a run left files open.
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(fd);
  if (fd > 16) {
    std::fprintf(stderr, "==fuzz== a run left file descriptors open (next free %d)\n", fd);
    std::abort();
  }
}
