// Whole runs of build/bin/yrn and build/bin/sab_len, as a user meets them:
// a scratch directory, a clock set by libfaketime, a chosen environment,
// the keys on standard input, and the output compared byte for byte.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

struct ProgramRun {
  std::string program = "yrn";  // a program of build/bin
  std::vector<std::string> args;
  std::string clock = "1994-03-20 10:00:00";  // start moment, local time (TZ=UTC)
  std::string workDir;                         // "" for the scratch default
  // The environment: only PATH (build/bin and the system's), HOME, TZ and
  // these are set. A value of "" still sets the variable (to empty).
  std::map<std::string, std::string> env;
  std::string keys;  // standard input; its end answers every later read
  bool throughPipe = false;  // standard output a pipe (as `yrn | less`), not a file
};

struct ProgramResult {
  std::string out;  // standard output, bytes as written (Shift-JIS, CR LF)
  std::string err;
  int exitCode = -1;
};

ProgramResult runProgram(const ProgramRun& run);

// The runs started at one moment (each waits until all are there), each to
// its end; every run names its workDir.
std::vector<ProgramResult> runProgramsAtOnce(const std::vector<ProgramRun>& runs);

// Any child process run to its end, with its whole environment given:
// argv[0] is looked for along the PATH of `env` unless it holds a "/".
struct ChildRun {
  std::vector<std::string> argv;
  std::vector<std::string> env;  // NAME=value entries
  std::string workDir;
  std::string input;  // standard input
  bool throughPipe = false;  // standard output a pipe, not a file
  // The child leads a process group of its own, so that what kills its
  // group (the fault library's kills) reaches nothing else.
  bool ownProcessGroup = false;
};
struct ChildEnd {
  std::string out;
  std::string err;
  int exitCode = -1;  // -1 when a signal ended it
  int signal = 0;     // the signal that ended it, or 0
};
ChildEnd runChildProcess(const ChildRun& run);

// A run on a terminal of its own (a pseudo-terminal of `rows` lines and
// `columns` columns), with
// keys typed while it runs, as a user at a shell meets it. The program runs
// without libfaketime, in a job of its own under a small stand-in for the
// shell, so that Ctrl-C, Ctrl-\ and Ctrl-Z reach it as they would.
struct TerminalRun {
  pid_t shell = -1;   // the stand-in shell, which waits for the job
  int master = -1;    // the test's side of the terminal
  int terminal = -1;  // the program's side, held open to read its settings
  std::string out;    // everything the program wrote to the terminal
  struct termios before {};  // the settings the program started with
  TerminalRun() = default;
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;
  ~TerminalRun();  // ends a program still running, closes the terminal
};

bool startOnTerminal(TerminalRun& t, const ProgramRun& run, int rows, int columns = 90);
// Reads the terminal until its output holds `text` after the first `from`
// bytes (or a few seconds have passed); false when it never came.
bool waitForOutput(TerminalRun& t, const std::string& text, size_t from = 0);
void typeOnTerminal(TerminalRun& t, const std::string& bytes);
// True when the program's job is stopped (Ctrl-Z), after up to a few seconds.
bool jobStopped(TerminalRun& t);
// Continues a stopped job, as "fg" does.
void continueJob(TerminalRun& t);
// Waits for the end: the exit code, or 128 + the signal that ended it.
int finishTerminalRun(TerminalRun& t);
// The terminal's settings now.
struct termios terminalSettings(const TerminalRun& t);
// True once the terminal is set for a key read (no line editing, no echo),
// after up to five seconds.
bool waitForKeyRead(const TerminalRun& t);
// The bytes typed that nobody has read; they would reach the shell next.
std::string unreadInput(TerminalRun& t);
bool sameSettings(const struct termios& a, const struct termios& b);

// A run whose standard input and output are pipes that the test writes and
// reads while the program runs (standard error goes nowhere), without
// libfaketime.
struct PipedRun {
  pid_t pid = -1;
  int in = -1;       // the program's standard input
  int out = -1;      // its standard output
  std::string text;  // everything it wrote so far
  PipedRun() = default;
  PipedRun(const PipedRun&) = delete;
  PipedRun& operator=(const PipedRun&) = delete;
  ~PipedRun();  // ends a program still running
};
bool startThroughPipes(PipedRun& p, const ProgramRun& run);
// Reads the output until it holds `text` after the first `from` bytes (or a
// few seconds have passed); false when it never came.
bool waitForPipeOutput(PipedRun& p, const std::string& text, size_t from = 0);
void typeIntoPipe(PipedRun& p, const std::string& bytes);
// Waits for the end (its output read to the end meanwhile): the exit code,
// or 128 + the signal that ended it.
int finishPipedRun(PipedRun& p);

// "\n" line ends turned into CR LF. String literals of the test sources are
// already Shift-JIS (they are compiled with the programs' character set).
std::string crlf(const std::string& lf);
// The expected screen of a fixture file written as UTF-8 with "\n" line ends, turned into the
// bytes the programs write: Shift-JIS (CP932) with CR LF.
std::string screenBytes(const std::string& utf8WithLf);
// Shift-JIS bytes as UTF-8 with "\n" for CR LF, for readable failure output.
std::string readable(const std::string& sjis);
// Shift-JIS output as the programs write it in UTF-8 into a pipe or a file
// (YRN_ENCODING=utf-8): each character of ambiguous width followed by a
// blank, each CR LF line end an LF, and no bell (BEL).
std::string utf8Output(const std::string& sjis);
// A file of the source tree (examples/, tests/fixtures/), as bytes.
std::string sourceFile(const std::string& relative);
// Copies every sample of examples/ into `dir` under `folder` ("samples/").
void copySamples(ScratchDir& dir, const std::string& folder);
