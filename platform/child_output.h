// A child program whose standard output is read back by the caller.
#pragma once

#include <string>
#include <vector>

#include "platform/process.h"

namespace common {

// What else a child whose output is collected gets.
struct OutputCapture {
  bool withErrors = false;  // its standard error joins the output, in order
  // NAME=value entries set for the child over our own environment.
  std::vector<std::string> environment;
};

// Like runChild, but the child's standard output is collected into `output`
// instead of reaching the console; its standard error goes to ours unless
// `capture` says otherwise. Standard input is empty. An output that could
// not be read to its end is a failure (dosError 100) whatever the child's
// exit code.
ChildResult runChildForOutput(const std::string& program,
                              const std::vector<std::string>& args,
                              const std::string& workDir, std::string& output,
                              const OutputCapture& capture = {});
// The same, in the directory held open as `workDir`.
ChildResult runChildForOutputIn(const Directory& workDir, const std::string& program,
                                const std::vector<std::string>& args, std::string& output,
                                const OutputCapture& capture = {});

}  // namespace common
