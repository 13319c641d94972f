/*
 * Runs a child program to its end and gathers what it writes through a pipe. Both public functions
 * lead to runForOutputAt and differ only in how they name the working directory: by path or by
 * open descriptor. It makes the pipe, spawns the child with its redirections, reads up to the end
 * of the output and only then waits for the exit status, since a child facing a full pipe could
 * not finish. A failure to start, read or wait comes back in dosError; exitCode is set only when
 * all three succeed.
 */
#include "platform/child_output.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

extern char** environ;

namespace common {

namespace {

constexpr int kReadFault = 100;  // the DOS runtime's disk read error

// Our environment with the entries of `over` in place of ours of the same
// name, or added.
std::vector<std::string> environmentWith(const std::vector<std::string>& over) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view have(*entry);
    // The name keeps its '=', so an entry PATH=/x replaces our PATH=/bin but leaves PATHEXT=y
    // alone.
    const std::string_view name = have.substr(0, have.find('=') + 1);
    bool replaced = false;
    for (const std::string& mine : over) replaced = replaced || mine.starts_with(name);
    if (!replaced) env.emplace_back(have);
  }
  env.insert(env.end(), over.begin(), over.end());
  return env;
}

ChildResult runForOutputAt(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workDir, int workFd, std::string& output,
                           const OutputCapture& capture) {
  ChildResult result;
  output.clear();
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    result.dosError = dosStartError(errno);
    return result;
  }
  std::vector<std::string> words;
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change until the spawn is done.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Standard input empty, standard output into the pipe, standard error ours
  // or into the pipe too.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copy made by dup2 lacks the close-on-exec flag, so it survives into the program while the
  // pipe's own descriptors close.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  if (capture.withErrors) posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  if (workFd >= 0) {
    posix_spawn_file_actions_addfchdir_np(&actions, workFd);
  } else if (!workDir.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  }
  std::vector<std::string> envWords;
  std::vector<char*> envp;
  if (!capture.environment.empty()) {
    envWords = environmentWith(capture.environment);
    for (std::string& word : envWords) envp.push_back(word.data());
    envp.push_back(nullptr);
  }
  pid_t pid = 0;
  // posix_spawn returns its error number and does not search PATH for the program.
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(),
                                envp.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Our write end must be closed before reading: while it is open, read would never report the end
  // of the output.
  close(out[1]);
  if (error != 0) {
    close(out[0]);
    result.dosError = dosStartError(error);
    return result;
  }
  char buffer[64 * 1024];
  bool whole = true;  // everything the child wrote was read
  for (;;) {
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    whole = n == 0;
    break;
  }
  close(out[0]);
  int status = 0;
  // Reached after a failed read too, so that the child does not stay behind as a zombie.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      result.dosError = dosStartError(errno);
      return result;
    }
  }
  if (!whole) {
    result.dosError = kReadFault;
    return result;
  }
  result.exitCode = childExitValue(status);
  return result;
}

}  // namespace

ChildResult runChildForOutput(const std::string& program, const std::vector<std::string>& args,
                              const std::string& workDir, std::string& output,
                              const OutputCapture& capture) {
  return runForOutputAt(program, args, workDir, -1, output, capture);
}

ChildResult runChildForOutputIn(const Directory& workDir, const std::string& program,
                                const std::vector<std::string>& args, std::string& output,
                                const OutputCapture& capture) {
  return runForOutputAt(program, args, "", workDir.fd, output, capture);
}

}  // namespace common
