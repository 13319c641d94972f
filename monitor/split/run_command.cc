#include "monitor/split/run_command.h"

#include "common/path.h"
#include "platform/child_output.h"
#include "platform/process.h"

namespace yrn {

using common::ChildResult;
using common::pathElement;
using common::runChild;

CommandResult runCommand(const std::vector<std::string>& pieces,
                         std::string_view pathValue, std::string* output) {
  CommandResult result;
  if (pieces.empty()) {
    result.dosError = 2;
    return result;
  }
  const std::vector<std::string> args(pieces.begin() + 1, pieces.end());
  std::string dir;
  int n = 0;
  ChildResult child;
  do {
    dir = pathElement(pathValue, ++n);
    child = output != nullptr ? common::runChildForOutput(dir + pieces[0], args, "", *output)
                              : runChild(dir + pieces[0], args);
  } while (!dir.empty() && child.dosError != 0 && child.dosError != 5 &&
           child.dosError != 8);
  result.exitCode = child.exitCode;
  result.dosError = child.dosError;
  result.ran = (child.exitCode >> 8) == 0 && child.dosError == 0;
  return result;
}

}  // namespace yrn
