// A whole run of the divider sab_len in a scratch directory, for tests.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_runner.h"

// sab_len run in `s` with those arguments and variables.
inline ProgramResult divide(const ScratchDir& s, std::vector<std::string> args,
                            std::map<std::string, std::string> env = {}) {
  ProgramRun run;
  run.program = "sab_len";
  run.args = std::move(args);
  run.workDir = s.dir;
  run.env = std::move(env);
  return runProgram(run);
}
