// A child program whose standard output is read back by the caller.
#pragma once

#include <string>
#include <vector>

#include "platform/process.h"

namespace common {

// Like runChild, but the child's standard output is collected into `output`
// instead of reaching the console; its standard error goes to ours.
// Standard input is empty. An output that could not be read to its end is
// a failure (dosError 100) whatever the child's exit code.
ChildResult runChildForOutput(const std::string& program,
                              const std::vector<std::string>& args,
                              const std::string& workDir, std::string& output);
// The same, in the directory held open as `workDir`.
ChildResult runChildForOutputIn(const Directory& workDir, const std::string& program,
                                const std::vector<std::string>& args, std::string& output);

}  // namespace common
