#include "platform/child_output.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace common {

namespace {
constexpr int kReadFault = 100;  // the DOS runtime's disk read error
}  // namespace

ChildResult runChildForOutput(const std::string& program,
                              const std::vector<std::string>& args,
                              const std::string& workDir, std::string& output) {
  ChildResult result;
  output.clear();
  int out[2];
  int status[2];  // carries the errno of a failed exec back to the parent
  if (pipe2(out, O_CLOEXEC) != 0) {
    result.dosError = dosStartError(errno);
    return result;
  }
  if (pipe2(status, O_CLOEXEC) != 0) {
    result.dosError = dosStartError(errno);
    close(out[0]);
    close(out[1]);
    return result;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) {
    result.dosError = dosStartError(errno);
    close(out[0]); close(out[1]); close(status[0]); close(status[1]);
    return result;
  }
  if (pid == 0) {
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    dup2(out[1], 1);
    int e = 0;
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) {
      e = errno;
    } else {
      execv(program.c_str(), argv.data());
      e = errno;
    }
    ssize_t ignored = write(status[1], &e, sizeof e);
    (void)ignored;
    _exit(127);
  }
  close(out[1]);
  close(status[1]);
  char buffer[64 * 1024];
  bool whole = true;  // everything the child wrote was read
  for (;;) {
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) { output.append(buffer, static_cast<size_t>(n)); continue; }
    if (n < 0 && errno == EINTR) continue;
    whole = n == 0;
    break;
  }
  close(out[0]);
  int startErrno = 0;
  ssize_t got;
  do { got = read(status[0], &startErrno, sizeof startErrno); } while (got < 0 && errno == EINTR);
  close(status[0]);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {}
  if (got == static_cast<ssize_t>(sizeof startErrno)) {
    result.dosError = dosStartError(startErrno);
    return result;
  }
  if (!whole) {
    result.dosError = kReadFault;
    return result;
  }
  if (WIFEXITED(wstatus)) {
    result.exitCode = static_cast<uint16_t>(WEXITSTATUS(wstatus) & 0xFF);
  } else if (WIFSIGNALED(wstatus)) {
    result.exitCode = static_cast<uint16_t>((WTERMSIG(wstatus) & 0xFF) << 8);
  }
  return result;
}

}  // namespace common
