#include "monitor/split/run_command.h"

#include "common/path.h"
#include "platform/child_output.h"
#include "platform/output_text.h"
#include "platform/process.h"

namespace yrn {

using common::ChildResult;
using common::displayPath;
using common::runChild;

namespace {

bool hasDirectory(const std::string& program) {
  return program.find('/') != std::string::npos;
}

}  // namespace

CommandResult runCommand(const std::vector<std::string>& pieces,
                         std::string_view pathValue, std::string* output) {
  CommandResult result;
  if (pieces.empty()) {
    result.dosError = 2;
    return result;
  }
  const std::vector<std::string> args(pieces.begin() + 1, pieces.end());
  // A bare name is looked for in the PATH's absolute directories only: an
  // empty or relative element, or the name on its own, would run a program
  // of whatever directory the run stands in.
  std::vector<std::string> dirs;
  if (hasDirectory(pieces[0])) {
    dirs.emplace_back();
  } else {
    dirs = common::searchedDirectories(pathValue);
  }
  // Collected lines join ours, which are Shift-JIS until they go out,
  // whatever YRN_ENCODING would have the divider write.
  common::OutputCapture capture;
  capture.environment = {"YRN_ENCODING=sjis"};
  ChildResult child;
  child.dosError = 2;  // until a start finds it
  for (const std::string& dir : dirs) {
    result.triedDirs.push_back(dir);
    child = output != nullptr
                ? common::runChildForOutput(dir + pieces[0], args, "", *output, capture)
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
  if (pieces.empty()) return {};
  const std::string program = displayPath(pieces[0]);
  if (result.dosError == 2) {
    if (hasDirectory(pieces[0])) {
      return "the divider program " + program + " (*Parvox) was not found (DosEr 2): " +
             "no such file" + (pieces[0][0] == '/' ? "" : " from " + displayPath(currentDir));
    }
    std::string dirs;
    for (const std::string& dir : result.triedDirs) {
      dirs += (dirs.empty() ? "" : ", ") + displayPath(dir);
    }
    return "the divider program " + program + " (*Parvox) was not found (DosEr 2): " +
           (dirs.empty() ? "PATH names no absolute directory" : "not in " + dirs + " (PATH)") +
           "; a name without \"/\" is never run from the current directory";
  }
  if (result.dosError == 5) {
    return "the divider program " + displayPath(result.triedDirs.back() + pieces[0]) +
           " (*Parvox) cannot be run (DosEr 5): it is no executable file";
  }
  return {};
}

}  // namespace yrn
