// Whole runs of build/bin/yrn and build/bin/sab_len, as a user meets them:
// a scratch directory, a frozen clock (libfaketime), a chosen environment,
// the keys on standard input, and the output compared byte for byte.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ProgramRun {
  std::string program = "yrn";  // a program of build/bin
  std::vector<std::string> args;
  std::string clock = "1994-03-20 10:00:00";  // local time (TZ=UTC)
  std::string workDir;                         // "" for the scratch default
  // The environment: only PATH (build/bin and the system's), HOME, TZ and
  // these are set. A value of "" still sets the variable (to empty).
  std::map<std::string, std::string> env;
  std::string keys;  // standard input; its end answers every later read
};

struct ProgramResult {
  std::string out;  // standard output, bytes as written (Shift-JIS, CR LF)
  std::string err;
  int exitCode = -1;
};

ProgramResult runProgram(const ProgramRun& run);

// A scratch directory removed with everything in it at the end of scope.
struct ScratchDir {
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  // Writes `bytes` to the relative path, creating directories on the way.
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  std::string path(const std::string& relative = "") const;
  std::string dir;
};

// "\n" line ends turned into CR LF. String literals of the test sources are
// already Shift-JIS (they are compiled with the programs' character set).
std::string crlf(const std::string& lf);
// The expected screen of a fixture file written as UTF-8 with "\n" line ends, turned into the
// bytes the programs write: Shift-JIS (CP932) with CR LF.
std::string screenBytes(const std::string& utf8WithLf);
// Shift-JIS bytes as UTF-8 with "\n" for CR LF, for readable failure output.
std::string readable(const std::string& sjis);
// A file of the source tree (examples/, tests/fixtures/), as bytes.
std::string sourceFile(const std::string& relative);
