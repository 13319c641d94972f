/*
 * Runs one child at a time: both public starts end in runChildAt, which builds the argument
 * vector, spawns, then blocks until the child has ended. A failed start or wait fills dosError and
 * leaves exitCode 0, so a caller must look at dosError first. The child inherits this program's
 * environment.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace common {

int dosStartError(int error) {
  switch (error) {
    case ENOENT:
    // Counts as no such file here, where lastError gives 3 for it.
    case ENOTDIR:
      return 2;
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;
    case ENOMEM:
    case E2BIG:
      return 8;
    default:
      return error;
  }
}

namespace {

// Starts the program in `workDir`, or in the directory `workFd` when that
// is open, and waits for it.
ChildResult runChildAt(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workDir, int workFd) {
  ChildResult result;
  std::vector<std::string> words;
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into `words`, which must be complete by now: a later push_back could move
  // the strings and leave them dangling.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (workFd >= 0) {
    posix_spawn_file_actions_addfchdir_np(&actions, workFd);
  } else if (!workDir.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  }
  pid_t pid = 0;
  // posix_spawn returns its error number and need not set errno, so `error` is what gets
  // translated.
  int error = posix_spawn(&pid, program.c_str(), &actions, nullptr,
                          argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    result.dosError = dosStartError(error);
    return result;
  }
  int status = 0;
  // A signal caught by this program may interrupt the wait; the child still runs, so it is waited
  // for again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      result.dosError = dosStartError(errno);
      return result;
    }
  }
  result.exitCode = childExitValue(status);
  return result;
}

}  // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir) {
  return runChildAt(program, args, workDir, -1);
}

ChildResult runChildIn(const Directory& workDir, const std::string& program,
                       const std::vector<std::string>& args) {
  return runChildAt(program, args, "", workDir.fd);
}

uint16_t childExitValue(int status) {
  if (WIFEXITED(status)) return static_cast<uint16_t>(WEXITSTATUS(status) & 0xFF);
  // Ended by a signal: the high byte says the child did not end normally.
  const int sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // Signal 9 gives 0x0109, while exit status 9 gives 0x0009.
  return static_cast<uint16_t>(0x0100 | (sig & 0xFF));
}

}  // namespace common
