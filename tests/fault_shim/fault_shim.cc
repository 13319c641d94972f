// A preloaded library for the divider's fault tests: it counts the system
// calls a run makes on files, directories and child programs, and makes one
// of them fail, or kills or stops the process just before one, as a full
// disk, a failing device or a power cut would.
//
//   FAULT_LOG=path     appends "kind" for every call, in order
//   FAULT_FAIL=kind:n  the n-th call of that kind fails (EIO; ENOSPC for a
//                      write), without doing anything
//   FAULT_KILL=n       SIGKILL just before the n-th call of any kind, or
//   FAULT_KILL=kind:n  of that kind; when the process or its parent leads
//                      its process group, the whole group (the run and the
//                      archiver it runs), as a power cut would
//   FAULT_STOP=n       SIGSTOP just before the n-th call, or kind:n
//                      (another process can then look, act and continue it)
//
//   FAULT_PROGRAM=name only the program of that name counts (not the
//                      archiver it runs, say, or only the archiver);
//                      without it, every one
//
// A copy that a fork makes before it runs another program never counts.
// Reads, writes and closes count for regular files.
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdarg.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

pid_t started = 0;
int total = 0;
constexpr int kKinds = 32;
const char* kindNames[kKinds];
int counts[kKinds];

bool counting = true;

__attribute__((constructor)) void begin() {
  started = getpid();
  const char* only = std::getenv("FAULT_PROGRAM");
  counting = only == nullptr || std::strcmp(only, program_invocation_short_name) == 0;
}

int kindOf(const char* name) {
  for (int i = 0; i < kKinds; ++i) {
    if (kindNames[i] == nullptr) kindNames[i] = name;
    if (kindNames[i] == name || std::strcmp(kindNames[i], name) == 0) return i;
  }
  return kKinds - 1;
}

void logKind(const char* name) {
  const char* path = std::getenv("FAULT_LOG");
  if (!path) return;
  using OpenFn = int (*)(const char*, int, ...);
  using WriteFn = ssize_t (*)(int, const void*, size_t);
  using CloseFn = int (*)(int);
  static OpenFn open_ = real<OpenFn>("open");
  static WriteFn write_ = real<WriteFn>("write");
  static CloseFn close_ = real<CloseFn>("close");
  int fd = open_(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  write_(fd, name, std::strlen(name));
  write_(fd, "\n", 1);
  close_(fd);
}

// True when the setting `variable` names this call: "n" the n-th call of
// all, "kind:n" the n-th of its kind; the call is the `nth` of kind `name`.
bool names(const char* variable, const char* name, int nth) {
  const char* value = std::getenv(variable);
  if (!value) return false;
  const char* colon = std::strchr(value, ':');
  if (!colon) return std::atoi(value) == total;
  size_t n = static_cast<size_t>(colon - value);
  return std::strlen(name) == n && std::strncmp(value, name, n) == 0 &&
         std::atoi(colon + 1) == nth;
}

// Counts the call; kills or stops the process when it is the one to end or
// wait before; true when the call is to fail.
bool shouldFail(const char* name) {
  if (!counting || getpid() != started) return false;
  const int kind = kindOf(name);
  ++counts[kind];
  ++total;
  if (names("FAULT_KILL", name, counts[kind])) {
    if (getpgrp() == getpid() || getpgrp() == getppid()) ::kill(0, SIGKILL);
    raise(SIGKILL);
  }
  if (names("FAULT_STOP", name, counts[kind])) raise(SIGSTOP);
  logKind(name);
  const char* fail = std::getenv("FAULT_FAIL");
  return fail && std::strchr(fail, ':') && names("FAULT_FAIL", name, counts[kind]);
}

// Reads, writes and closes count for regular files: not for the console,
// nor for the pipe that brings an archiver's listing, whose reads come in
// as many pieces as the archiver happens to write and change no file.
bool counted(int fd) {
  using Fn = int (*)(int, struct stat*);
  static Fn fstat_ = real<Fn>("fstat");
  struct stat info {};
  return fd > 2 && fstat_(fd, &info) == 0 && S_ISREG(info.st_mode);
}

template <typename R>
R failWith(int error, R value) {
  errno = error;
  return value;
}

}  // namespace

#define PASS(name, type, ...) static type next = real<type>(name); return next(__VA_ARGS__)

extern "C" {

// The mode argument that open and openat take only when they create.
#define MODE_OF(flags)                                                   \
  mode_t mode = 0;                                                       \
  if ((flags) & (O_CREAT | O_TMPFILE)) {                                 \
    va_list args;                                                        \
    va_start(args, flags);                                               \
    mode = va_arg(args, mode_t);                                         \
    va_end(args);                                                        \
  }

int open(const char* path, int flags, ...) {
  MODE_OF(flags);
  if (shouldFail("open")) return failWith(EIO, -1);
  using Fn = int (*)(const char*, int, ...);
  PASS("open", Fn, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  MODE_OF(flags);
  return open(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  MODE_OF(flags);
  if (shouldFail("open")) return failWith(EIO, -1);
  using Fn = int (*)(int, const char*, int, ...);
  PASS("openat", Fn, dir, path, flags, mode);
}

ssize_t read(int fd, void* data, size_t size) {
  if (counted(fd) && shouldFail("read")) return failWith(EIO, ssize_t{-1});
  using Fn = ssize_t (*)(int, void*, size_t);
  PASS("read", Fn, fd, data, size);
}

ssize_t pread(int fd, void* data, size_t size, off_t offset) {
  if (shouldFail("pread")) return failWith(EIO, ssize_t{-1});
  using Fn = ssize_t (*)(int, void*, size_t, off_t);
  PASS("pread", Fn, fd, data, size, offset);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (counted(fd) && shouldFail("write")) return failWith(ENOSPC, ssize_t{-1});
  using Fn = ssize_t (*)(int, const void*, size_t);
  PASS("write", Fn, fd, data, size);
}

int close(int fd) {
  using Fn = int (*)(int);
  static Fn next = real<Fn>("close");
  if (counted(fd) && shouldFail("close")) {
    next(fd);  // the descriptor is gone either way, as with a real failure
    return failWith(EIO, -1);
  }
  return next(fd);
}

int fsync(int fd) {
  if (shouldFail("fsync")) return failWith(EIO, -1);
  using Fn = int (*)(int);
  PASS("fsync", Fn, fd);
}

int rename(const char* from, const char* to) {
  if (shouldFail("rename")) return failWith(EIO, -1);
  using Fn = int (*)(const char*, const char*);
  PASS("rename", Fn, from, to);
}

int unlink(const char* path) {
  if (shouldFail("unlink")) return failWith(EIO, -1);
  using Fn = int (*)(const char*);
  PASS("unlink", Fn, path);
}

int unlinkat(int dir, const char* path, int flags) {
  if (shouldFail("unlink")) return failWith(EIO, -1);
  using Fn = int (*)(int, const char*, int);
  PASS("unlinkat", Fn, dir, path, flags);
}

int mkdir(const char* path, mode_t mode) {
  if (shouldFail("mkdir")) return failWith(EIO, -1);
  using Fn = int (*)(const char*, mode_t);
  PASS("mkdir", Fn, path, mode);
}

int rmdir(const char* path) {
  if (shouldFail("rmdir")) return failWith(EIO, -1);
  using Fn = int (*)(const char*);
  PASS("rmdir", Fn, path);
}

int truncate(const char* path, off_t size) {
  if (shouldFail("truncate")) return failWith(EIO, -1);
  using Fn = int (*)(const char*, off_t);
  PASS("truncate", Fn, path, size);
}

int ftruncate(int fd, off_t size) {
  if (shouldFail("truncate")) return failWith(EIO, -1);
  using Fn = int (*)(int, off_t);
  PASS("ftruncate", Fn, fd, size);
}

int flock(int fd, int how) {
  if (shouldFail("flock")) return failWith(EIO, -1);
  using Fn = int (*)(int, int);
  PASS("flock", Fn, fd, how);
}

int fchmod(int fd, mode_t mode) {
  if (shouldFail("chmod")) return failWith(EIO, -1);
  using Fn = int (*)(int, mode_t);
  PASS("fchmod", Fn, fd, mode);
}

int chmod(const char* path, mode_t mode) {
  if (shouldFail("chmod")) return failWith(EIO, -1);
  using Fn = int (*)(const char*, mode_t);
  PASS("chmod", Fn, path, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
  if (shouldFail("chown")) return failWith(EIO, -1);
  using Fn = int (*)(int, uid_t, gid_t);
  PASS("fchown", Fn, fd, owner, group);
}

int fcntl(int fd, int command, ...) {
  va_list args;
  va_start(args, command);
  long argument = va_arg(args, long);
  va_end(args);
  if (shouldFail("fcntl")) return failWith(EIO, -1);
  using Fn = int (*)(int, int, ...);
  PASS("fcntl", Fn, fd, command, argument);
}

int fstat(int fd, struct stat* info) {
  if (shouldFail("stat")) return failWith(EIO, -1);
  using Fn = int (*)(int, struct stat*);
  PASS("fstat", Fn, fd, info);
}

int stat(const char* path, struct stat* info) {
  if (shouldFail("stat")) return failWith(EIO, -1);
  using Fn = int (*)(const char*, struct stat*);
  PASS("stat", Fn, path, info);
}

int lstat(const char* path, struct stat* info) {
  if (shouldFail("stat")) return failWith(EIO, -1);
  using Fn = int (*)(const char*, struct stat*);
  PASS("lstat", Fn, path, info);
}

int statvfs(const char* path, struct statvfs* info) {
  if (shouldFail("stat")) return failWith(EIO, -1);
  using Fn = int (*)(const char*, struct statvfs*);
  PASS("statvfs", Fn, path, info);
}

DIR* opendir(const char* path) {
  if (shouldFail("opendir")) return failWith(EIO, static_cast<DIR*>(nullptr));
  using Fn = DIR* (*)(const char*);
  PASS("opendir", Fn, path);
}

int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
  if (shouldFail("spawn")) return EIO;
  using Fn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*,
                     const posix_spawnattr_t*, char* const[], char* const[]);
  PASS("posix_spawn", Fn, pid, path, actions, attributes, argv, envp);
}

pid_t fork() {
  if (shouldFail("spawn")) return failWith(EAGAIN, pid_t{-1});
  using Fn = pid_t (*)();
  PASS("fork", Fn);
}

pid_t waitpid(pid_t pid, int* status, int options) {
  if (shouldFail("wait")) return failWith(EINTR, pid_t{-1});
  using Fn = pid_t (*)(pid_t, int*, int);
  PASS("waitpid", Fn, pid, status, options);
}

int pipe2(int fds[2], int flags) {
  if (shouldFail("pipe")) return failWith(EMFILE, -1);
  using Fn = int (*)(int[2], int);
  PASS("pipe2", Fn, fds, flags);
}

}  // extern "C"
