#include "monitor/split/run_command.h"

#include "common/path.h"
#include "platform/child_output.h"
#include "platform/output_text.h"
#include "platform/process.h"

namespace yrn {

using common::ChildResult;
using common::displayPath;
using common::runChild;

CommandResult runCommand(const std::vector<std::string>& pieces,
                         std::string_view pathValue, std::string* output) {
  CommandResult result;
  if (pieces.empty()) {
    result.dosError = 2;
    return result;
  }
  const std::vector<std::string> args(pieces.begin() + 1, pieces.end());
  // The PATH's absolute directories in order (an empty or relative element
  // would name a program of whatever directory the run stands in), then the
  // name as written.
  std::vector<std::string> dirs = common::searchedDirectories(pathValue);
  dirs.emplace_back();
  ChildResult child;
  for (const std::string& dir : dirs) {
    result.triedDirs.push_back(dir);
    child = output != nullptr ? common::runChildForOutput(dir + pieces[0], args, "", *output)
                              : runChild(dir + pieces[0], args);
    // Found: it ran, or it is there but cannot be run.
    if (child.dosError == 0 || child.dosError == 5 || child.dosError == 8) break;
  }
  result.exitCode = child.exitCode;
  result.dosError = child.dosError;
  result.ran = (child.exitCode >> 8) == 0 && child.dosError == 0;
  return result;
}

std::string startFailureHint(const std::vector<std::string>& pieces,
                             const CommandResult& result,
                             const std::string& currentDir) {
  if (pieces.empty() || result.triedDirs.empty()) return {};
  const std::string program = displayPath(pieces[0]);
  if (result.dosError == 2) {
    std::string dirs;
    for (const std::string& dir : result.triedDirs) {
      if (dir.empty()) continue;
      dirs += (dirs.empty() ? "" : ", ") + displayPath(dir);
    }
    return "the divider program " + program + " (*Parvox) was not found (DosEr 2): " +
           (dirs.empty() ? "PATH names no directory" : "not in " + dirs + " (PATH)") +
           ", nor as written from " + displayPath(currentDir);
  }
  if (result.dosError == 5) {
    return "the divider program " + displayPath(result.triedDirs.back() + pieces[0]) +
           " (*Parvox) cannot be run (DosEr 5): it is no executable file";
  }
  return {};
}

}  // namespace yrn
