// Running a child program found along PATH.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yrn {

struct CommandResult {
  bool ran = false;        // started, and ended normally
  uint16_t exitCode = 0;   // low byte its exit code, high byte how it ended
  int dosError = 0;        // of the last start: 0, 2 not found, 5, 8, ...
  // The directories the program was looked for behind, in order; one empty
  // entry stands for a name with "/", taken as written.
  std::vector<std::string> triedDirs;
};

// Runs pieces[0] with the other pieces as its arguments. A name without
// "/" is tried behind each absolute directory of `pathValue` in order
// (empty and relative elements are skipped) and nowhere else; a name with
// "/" is taken as written. A start refused for another reason than a
// missing file (access, memory) is not tried elsewhere. With `output`, the
// program's standard output is collected there (its standard input is then
// empty, and YRN_ENCODING=sjis is set for it) instead of reaching the
// console.
CommandResult runCommand(const std::vector<std::string>& pieces,
                         std::string_view pathValue,
                         std::string* output = nullptr);

// What a start that failed with DOS error 2 or 5 leaves the user to guess,
// for one line on standard error: which program was looked for where, or
// which file was found but cannot be run. Empty for any other end.
std::string startFailureHint(const std::vector<std::string>& pieces,
                             const CommandResult& result,
                             const std::string& currentDir);

}  // namespace yrn
