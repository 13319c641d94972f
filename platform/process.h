// Child programs, started with an argument vector and never through a shell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/directory.h"

namespace common {

struct ChildResult {
  // Exit value of an ended child: its exit status in the low byte and 0 in
  // the high byte for a normal end; a non-zero high byte when a signal ended it.
  uint16_t exitCode = 0;
  // DOS error number of the start: 0 started, 2 no such file, 5 access
  // refused, 8 out of memory, otherwise the system's error number.
  int dosError = 0;
};

// The DOS error number of a start that failed with the system's error number.
int dosStartError(int systemError);

// The exit value of an ended child from its wait status, as ChildResult
// holds it.
uint16_t childExitValue(int waitStatus);

// Starts `program` (a path, not searched for) with the arguments `args`
// (without the program name), in `workDir` when it is not empty, and waits
// for it to end.
ChildResult runChild(const std::string& program,
                     const std::vector<std::string>& args,
                     const std::string& workDir = "");
// The same, in the directory held open as `workDir`.
ChildResult runChildIn(const Directory& workDir, const std::string& program,
                       const std::vector<std::string>& args);

}  // namespace common
