#include "tests/support/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/encoding.h"
#include "platform/output_text.h"

using common::convertUtf8ToSjis;
using common::sjisToUtf8;

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string replaceAll(std::string text, const std::string& from,
                       const std::string& to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

}  // namespace

namespace {

// The environment of a run: PATH, HOME, TZ, the sanitizer's options and
// the variables the run names.
std::vector<std::string> environmentOf(const ProgramRun& run,
                                       const std::string& workDir) {
  std::vector<std::string> env = {
      "PATH=" YRN_BIN_DIR ":/usr/bin:/bin",
      "HOME=" + workDir,
      "TZ=UTC",
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1",
      "FAKETIME_DONT_RESET=1",
      // Only the clock is set: files show the times they have, as they do
      // to a run without libfaketime.
      "NO_FAKE_STAT=1",
  };
  for (const auto& [name, value] : run.env) {
    std::string entry = name + "=" + value;
    bool replaced = false;
    for (std::string& have : env) {
      if (have.compare(0, name.size() + 1, name + "=") == 0) {
        have = entry;
        replaced = true;
      }
    }
    if (!replaced) env.push_back(entry);
  }
  return env;
}

std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> out;
  for (std::string& w : words) out.push_back(w.data());
  out.push_back(nullptr);
  return out;
}

// Waits on a terminal are cut into looks of 50 ms, ten seconds in all.
constexpr int kLookMs = 50;
constexpr int kLooks = 200;

// Takes what the program wrote to the terminal, waiting up to `ms`.
void readTerminal(TerminalRun& t, int ms) {
  struct pollfd p = {t.master, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return;
  char buffer[4096];
  ssize_t n = read(t.master, buffer, sizeof buffer);
  if (n > 0) t.out.append(buffer, static_cast<size_t>(n));
}

}  // namespace

namespace {

// Puts a pipe between the process and its standard output: the process
// goes on (to run its program) with the pipe's end as standard output, and
// a process of its own copies the pipe to the old standard output and ends,
// with the program's end as its own, once the program has ended and
// everything is copied. The waiting side is the old process, so that the
// one waited for ends only after the copy.
void passThroughPipe() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) _exit(125);
  const pid_t program = fork();
  if (program == 0) {
    dup2(pipeEnds[1], 1);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return;
  }
  close(pipeEnds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(1, buffer + done, static_cast<size_t>(n - done));
      if (w <= 0) _exit(125);
      done += w;
    }
  }
  int status = 0;
  while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
}

// Forks the child with its standard input, output and error in `io`; with
// a `gate` (a pipe), it waits until the parent closes the gate's write end
// before it runs its program.
pid_t startChild(const ChildRun& run, const ScratchDir& io, const int* gate = nullptr) {
  spit(io.path("in"), run.input);
  pid_t pid = fork();
  if (pid == 0) {
    if (run.ownProcessGroup) setpgid(0, 0);
    if (gate != nullptr) {
      close(gate[1]);
      char byte = 0;
      while (read(gate[0], &byte, 1) < 0 && errno == EINTR) {
      }
      close(gate[0]);
    }
    int in = open(io.path("in").c_str(), O_RDONLY);
    int out = open(io.path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(io.path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (run.throughPipe) passThroughPipe();
    if (!run.workDir.empty() && chdir(run.workDir.c_str()) != 0) _exit(126);
    std::vector<std::string> argv = run.argv, env = run.env;
    std::vector<char*> args = pointersTo(argv), envp = pointersTo(env);
    // execvp looks along the PATH of the environment it is given here.
    environ = envp.data();
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

ChildEnd awaitChild(pid_t pid, const ScratchDir& io) {
  ChildEnd result;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = slurp(io.path("out"));
  result.err = slurp(io.path("err"));
  return result;
}

}  // namespace

ChildEnd runChildProcess(const ChildRun& run) {
  ScratchDir io;  // standard input, output and error of the run
  return awaitChild(startChild(run, io), io);
}

namespace {

// Sets the run's clock: libfaketime preloaded with the start moment, after
// any library the run preloads itself; without the library at hand, the
// faketime command does it.
void setClock(ChildRun& child, const ProgramRun& run) {
  const std::string library = YRN_FAKETIME_LIBRARY;
  if (library.empty()) {
    child.argv.insert(child.argv.begin(), {"/usr/bin/faketime", run.clock});
    return;
  }
  child.env.push_back("FAKETIME=@" + run.clock);
  for (std::string& entry : child.env) {
    if (entry.rfind("LD_PRELOAD=", 0) == 0) {
      entry += ":" + library;
      return;
    }
  }
  child.env.push_back("LD_PRELOAD=" + library);
}

}  // namespace

namespace {

ChildRun childOf(const ProgramRun& run, const std::string& workDir) {
  ChildRun child;
  child.env = environmentOf(run, workDir);
  child.argv = {std::string(YRN_BIN_DIR "/") + run.program};
  child.argv.insert(child.argv.end(), run.args.begin(), run.args.end());
  setClock(child, run);
  child.workDir = workDir;
  child.input = run.keys;
  child.throughPipe = run.throughPipe;
  return child;
}

}  // namespace

ProgramResult runProgram(const ProgramRun& run) {
  ScratchDir defaultWork;
  const std::string workDir = run.workDir.empty() ? defaultWork.dir : run.workDir;
  const ChildEnd end = runChildProcess(childOf(run, workDir));
  return {end.out, end.err, end.exitCode};
}

std::vector<ProgramResult> runProgramsAtOnce(const std::vector<ProgramRun>& runs) {
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<ScratchDir> io(runs.size());
  std::vector<pid_t> pids;
  for (size_t i = 0; i < runs.size(); ++i) {
    pids.push_back(startChild(childOf(runs[i], runs[i].workDir), io[i], gate));
  }
  close(gate[0]);
  close(gate[1]);  // every run is there: all of them go
  std::vector<ProgramResult> results;
  for (size_t i = 0; i < runs.size(); ++i) {
    const ChildEnd end = awaitChild(pids[i], io[i]);
    results.push_back({end.out, end.err, end.exitCode});
  }
  return results;
}

TerminalRun::~TerminalRun() {
  if (shell > 0) {
    kill(-tcgetpgrp(master), SIGKILL);
    kill(shell, SIGKILL);
    waitpid(shell, nullptr, 0);
  }
  if (master >= 0) close(master);
  if (terminal >= 0) close(terminal);
}

bool startOnTerminal(TerminalRun& t, const ProgramRun& run, int rows, int columns) {
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&t.master, &t.terminal, nullptr, nullptr, &size) != 0) {
    return false;
  }
  tcgetattr(t.terminal, &t.before);
  std::vector<std::string> env = environmentOf(run, run.workDir);
  std::vector<std::string> argv = {std::string(YRN_BIN_DIR "/") + run.program};
  argv.insert(argv.end(), run.args.begin(), run.args.end());

  t.shell = fork();
  if (t.shell != 0) return t.shell > 0;
  // The stand-in shell: a session on the terminal, the program as its job.
  setsid();
  ioctl(t.terminal, TIOCSCTTY, 0);
  pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    struct rlimit noCore = {0, 0};  // Ctrl-\ leaves no core file behind
    setrlimit(RLIMIT_CORE, &noCore);
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(t.terminal, getpid());
    sigprocmask(SIG_SETMASK, &old, nullptr);
    dup2(t.terminal, 0);
    dup2(t.terminal, 1);
    int err = open("/dev/null", O_WRONLY);
    dup2(err, 2);
    close(t.master);
    if (chdir(run.workDir.c_str()) != 0) _exit(126);
    std::vector<char*> args = pointersTo(argv), envp = pointersTo(env);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  setpgid(job, job);
  tcsetpgrp(t.terminal, job);
  int status = 0;
  for (;;) {
    if (waitpid(job, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      _exit(125);
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) _exit(128 + WTERMSIG(status));
  }
}

bool waitForOutput(TerminalRun& t, const std::string& text, size_t from) {
  for (int look = 0; look < kLooks; ++look) {
    if (t.out.size() >= from && t.out.find(text, from) != std::string::npos) {
      return true;
    }
    readTerminal(t, kLookMs);
  }
  return false;
}

void typeOnTerminal(TerminalRun& t, const std::string& bytes) {
  ssize_t ignored = write(t.master, bytes.data(), bytes.size());
  (void)ignored;
}

// The job in the foreground of the terminal (asked on the test's side,
// which is no controlling terminal of the test).
bool jobStopped(TerminalRun& t) {
  const pid_t job = tcgetpgrp(t.master);
  for (int look = 0; look < kLooks; ++look) {
    std::string stat = slurp("/proc/" + std::to_string(job) + "/stat");
    size_t close = stat.rfind(')');
    if (close != std::string::npos && close + 2 < stat.size() &&
        stat[close + 2] == 'T') {
      return true;
    }
    readTerminal(t, kLookMs);
  }
  return false;
}

void continueJob(TerminalRun& t) { kill(-tcgetpgrp(t.master), SIGCONT); }

int finishTerminalRun(TerminalRun& t) {
  int status = 0;
  pid_t done = 0;
  for (int look = 0; look < kLooks; ++look) {
    if ((done = waitpid(t.shell, &status, WNOHANG)) != 0) break;
    readTerminal(t, kLookMs);
  }
  if (done == 0) {
    kill(-tcgetpgrp(t.master), SIGKILL);
    waitpid(t.shell, &status, 0);
  }
  readTerminal(t, 0);
  t.shell = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct termios terminalSettings(const TerminalRun& t) {
  struct termios now {};
  tcgetattr(t.terminal, &now);
  return now;
}

bool waitForKeyRead(const TerminalRun& t) {
  for (int look = 0; look < 500; ++look) {
    if ((terminalSettings(t).c_lflag & (ICANON | ECHO)) == 0) return true;
    usleep(10 * 1000);
  }
  return false;
}

std::string unreadInput(TerminalRun& t) {
  struct termios saved = terminalSettings(t), drain = saved;
  drain.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  drain.c_cc[VMIN] = 0;
  drain.c_cc[VTIME] = 0;
  tcsetattr(t.terminal, TCSANOW, &drain);
  std::string left;
  char buffer[256];
  ssize_t n;
  while ((n = read(t.terminal, buffer, sizeof buffer)) > 0) {
    left.append(buffer, static_cast<size_t>(n));
  }
  tcsetattr(t.terminal, TCSANOW, &saved);
  return left;
}

bool sameSettings(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PipedRun::~PipedRun() {
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (in >= 0) close(in);
  if (out >= 0) close(out);
}

bool startThroughPipes(PipedRun& p, const ProgramRun& run) {
  int input[2], output[2];
  if (pipe(input) != 0) return false;
  if (pipe(output) != 0) {
    close(input[0]);
    close(input[1]);
    return false;
  }
  std::vector<std::string> env = environmentOf(run, run.workDir);
  std::vector<std::string> argv = {std::string(YRN_BIN_DIR "/") + run.program};
  argv.insert(argv.end(), run.args.begin(), run.args.end());
  p.pid = fork();
  if (p.pid == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    const int err = open("/dev/null", O_WRONLY);
    dup2(err, 2);
    close(input[1]);
    close(output[0]);
    if (chdir(run.workDir.c_str()) != 0) _exit(126);
    std::vector<char*> args = pointersTo(argv), envp = pointersTo(env);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  p.in = input[1];
  p.out = output[0];
  return p.pid > 0;
}

namespace {

// Takes what the program wrote, waiting up to `ms`; false at the end of its
// output.
bool readPipe(PipedRun& p, int ms) {
  struct pollfd look = {p.out, POLLIN, 0};
  if (poll(&look, 1, ms) <= 0) return true;
  char buffer[4096];
  const ssize_t n = read(p.out, buffer, sizeof buffer);
  if (n > 0) p.text.append(buffer, static_cast<size_t>(n));
  return n > 0;
}

}  // namespace

bool waitForPipeOutput(PipedRun& p, const std::string& text, size_t from) {
  for (int look = 0; look < kLooks; ++look) {
    if (p.text.size() >= from && p.text.find(text, from) != std::string::npos) return true;
    if (!readPipe(p, kLookMs)) usleep(kLookMs * 1000);
  }
  return false;
}

void typeIntoPipe(PipedRun& p, const std::string& bytes) {
  ssize_t ignored = write(p.in, bytes.data(), bytes.size());
  (void)ignored;
}

int finishPipedRun(PipedRun& p) {
  int status = 0;
  pid_t done = 0;
  for (int look = 0; look < kLooks; ++look) {
    if ((done = waitpid(p.pid, &status, WNOHANG)) != 0) break;
    readPipe(p, kLookMs);
  }
  if (done == 0) {
    kill(p.pid, SIGKILL);
    waitpid(p.pid, &status, 0);
  }
  for (;;) {
    struct pollfd look = {p.out, POLLIN, 0};
    char buffer[4096];
    if (poll(&look, 1, 0) <= 0) break;
    const ssize_t n = read(p.out, buffer, sizeof buffer);
    if (n <= 0) break;
    p.text.append(buffer, static_cast<size_t>(n));
  }
  p.pid = -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string crlf(const std::string& lf) { return replaceAll(lf, "\n", "\r\n"); }

std::string screenBytes(const std::string& utf8WithLf) {
  std::string sjis;
  convertUtf8ToSjis(utf8WithLf, sjis);
  return crlf(sjis);
}

std::string readable(const std::string& sjis) {
  return replaceAll(sjisToUtf8(sjis), "\r\n", "\n");
}

std::string utf8Output(const std::string& sjis) {
  std::string text =
      replaceAll(common::outputText(sjis, common::ConsoleEncoding::Utf8, true), "\r\n", "\n");
  std::erase(text, '\a');
  return text;
}

std::string sourceFile(const std::string& relative) {
  return slurp(std::string(YRN_SOURCE_DIR "/") + relative);
}

void copySamples(ScratchDir& dir, const std::string& folder) {
  for (const std::filesystem::directory_entry& e :
       std::filesystem::directory_iterator(YRN_SOURCE_DIR "/examples")) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.') dir.write(folder + name, sourceFile("examples/" + name));
  }
}
