/*
 * Runs a program in a child process under faketime and hands back its output, error text and exit
 * code. Input and both outputs pass through files in a scratch directory: the keys are written
 * before the fork, and the results are read only after the child has been waited for. Callers lay
 * out the working directory with ScratchDir beforehand and inspect it afterwards. The conversion
 * helpers move text between UTF-8 with "\n" and the Shift-JIS with CR LF that the programs write.
 */
#include "tests/program_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/encoding.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives "", the same as an empty one; ScratchDir::exists tells them
// apart.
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
    // Skips the inserted text: for "\n" to "\r\n" the search would otherwise find the new "\n"
    // again without end. `from` must not be empty.
    at += to.size();
  }
  return text;
}

std::string makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "yrn-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

}  // namespace

ScratchDir::ScratchDir() : dir(makeTempDir()) {}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

void ScratchDir::write(const std::string& relative,
                       const std::string& bytes) const {
  fs::path target = fs::path(dir) / relative;
  fs::create_directories(target.parent_path());
  spit(target.string(), bytes);
}

std::string ScratchDir::read(const std::string& relative) const {
  return slurp((fs::path(dir) / relative).string());
}

bool ScratchDir::exists(const std::string& relative) const {
  return fs::exists(fs::path(dir) / relative);
}

std::string ScratchDir::path(const std::string& relative) const {
  return relative.empty() ? dir : (fs::path(dir) / relative).string();
}

ProgramResult runProgram(const ProgramRun& run) {
  ProgramResult result;
  ScratchDir io;  // standard input, output and error of the run
  std::string workDir = run.workDir;
  // Lives until the return, so files left in the default directory are gone once the caller has
  // the result.
  ScratchDir defaultWork;
  if (workDir.empty()) workDir = defaultWork.dir;
  spit(io.path("in"), run.keys);

  std::vector<std::string> env = {
      "PATH=" YRN_BIN_DIR ":/usr/bin:/bin",
      "HOME=" + workDir,
      "TZ=UTC",
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1",
      "FAKETIME_DONT_RESET=1",
  };
  for (const auto& [name, value] : run.env) {
    std::string entry = name + "=" + value;
    bool replaced = false;
    for (std::string& have : env) {
      // The "=" is part of the comparison, so a TZ entry replaces "TZ=UTC" but a name that merely
      // begins with TZ is appended.
      if (have.compare(0, name.size() + 1, name + "=") == 0) {
        have = entry;
        replaced = true;
      }
    }
    if (!replaced) env.push_back(entry);
  }
  std::vector<std::string> argv = {"/usr/bin/faketime", run.clock,
                                   std::string(YRN_BIN_DIR "/") + run.program};
  argv.insert(argv.end(), run.args.begin(), run.args.end());

  pid_t pid = fork();
  if (pid == 0) {
    int in = open(io.path("in").c_str(), O_RDONLY);
    int out = open(io.path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(io.path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (chdir(workDir.c_str()) != 0) _exit(126);
    std::vector<char*> args, envp;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(args[0], args.data(), envp.data());
    // Reached only if execve fails. _exit skips the destructors, which would delete the parent's
    // scratch directories.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A run ended by a signal gives -1, which no normal exit (0 to 255) can.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = slurp(io.path("out"));
  result.err = slurp(io.path("err"));
  return result;
}

// Expects bare "\n": text already in CR LF would come out as "\r\r\n".
std::string crlf(const std::string& lf) { return replaceAll(lf, "\n", "\r\n"); }

std::string screenBytes(const std::string& utf8WithLf) {
  std::string sjis;
  convertUtf8ToSjis(utf8WithLf, sjis);
  return crlf(sjis);
}

std::string readable(const std::string& sjis) {
  return replaceAll(sjisToUtf8(sjis), "\r\n", "\n");
}

std::string sourceFile(const std::string& relative) {
  return slurp(std::string(YRN_SOURCE_DIR "/") + relative);
}
