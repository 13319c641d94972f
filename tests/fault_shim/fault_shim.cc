// A preloaded library for the divider's fault tests: it counts the file
// operations a run makes and makes one of them fail, or kills the process
// just before one, as a full disk, a failing device or a power cut would.
//
//   FAULT_LOG=path     appends "kind" for every operation, in order
//   FAULT_FAIL=kind:n  the n-th operation of that kind fails (EIO; ENOSPC
//                      for a write), without doing anything
//   FAULT_KILL=n       SIGKILL just before the n-th operation of any kind
//   FAULT_EXDEV=1      the first rename fails with EXDEV, as between two
//                      file systems (not counted as an operation)
//
// Kinds: read, write and close of regular files (not of standard input,
// output or error), fsync, rename, unlink, truncate.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using WriteFn = ssize_t (*)(int, const void*, size_t);
using ReadFn = ssize_t (*)(int, void*, size_t);
using IntFn = int (*)(int);
using PathFn = int (*)(const char*);
using RenameFn = int (*)(const char*, const char*);
using TruncateFn = int (*)(const char*, off_t);

int counts[8];
int total = 0;
bool exdevDone = false;

enum Kind { kWrite, kClose, kFsync, kRename, kUnlink, kTruncate, kRead };
const char* const kNames[] = {"write", "close", "fsync", "rename", "unlink", "truncate", "read"};

void logKind(Kind kind) {
  const char* path = std::getenv("FAULT_LOG");
  if (!path) return;
  static WriteFn write_ = real<WriteFn>("write");
  int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  write_(fd, kNames[kind], std::strlen(kNames[kind]));
  write_(fd, "\n", 1);
  static IntFn close_ = real<IntFn>("close");
  close_(fd);
}

// True when this operation is to fail; kills the process when it is the
// one to die before.
bool shouldFail(Kind kind) {
  ++counts[kind];
  ++total;
  if (const char* kill = std::getenv("FAULT_KILL"); kill && std::atoi(kill) == total) {
    raise(SIGKILL);
  }
  logKind(kind);
  const char* fail = std::getenv("FAULT_FAIL");
  if (!fail) return false;
  const char* colon = std::strchr(fail, ':');
  if (!colon) return false;
  size_t n = static_cast<size_t>(colon - fail);
  return std::strlen(kNames[kind]) == n && std::strncmp(fail, kNames[kind], n) == 0 &&
         std::atoi(colon + 1) == counts[kind];
}

bool isRegularFile(int fd) {
  struct stat info {};
  return fd > 2 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

extern "C" ssize_t read(int fd, void* data, size_t size) {
  static ReadFn next = real<ReadFn>("read");
  if (isRegularFile(fd) && shouldFail(kRead)) {
    errno = EIO;
    return -1;
  }
  return next(fd, data, size);
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static WriteFn next = real<WriteFn>("write");
  if (isRegularFile(fd) && shouldFail(kWrite)) {
    errno = ENOSPC;
    return -1;
  }
  return next(fd, data, size);
}

extern "C" int close(int fd) {
  static IntFn next = real<IntFn>("close");
  if (isRegularFile(fd) && shouldFail(kClose)) {
    next(fd);  // the descriptor is gone either way, as with a real failure
    errno = EIO;
    return -1;
  }
  return next(fd);
}

extern "C" int fsync(int fd) {
  static IntFn next = real<IntFn>("fsync");
  if (shouldFail(kFsync)) {
    errno = EIO;
    return -1;
  }
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static RenameFn next = real<RenameFn>("rename");
  if (const char* exdev = std::getenv("FAULT_EXDEV"); exdev && !exdevDone) {
    exdevDone = true;
    errno = EXDEV;
    return -1;
  }
  if (shouldFail(kRename)) {
    errno = EIO;
    return -1;
  }
  return next(from, to);
}

extern "C" int unlink(const char* path) {
  static PathFn next = real<PathFn>("unlink");
  if (shouldFail(kUnlink)) {
    errno = EIO;
    return -1;
  }
  return next(path);
}

extern "C" int truncate(const char* path, off_t size) {
  static TruncateFn next = real<TruncateFn>("truncate");
  if (shouldFail(kTruncate)) {
    errno = EIO;
    return -1;
  }
  return next(path, size);
}
