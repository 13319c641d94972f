// The kept lines take the log's place.
#pragma once

#include <string>

#include "divider/divider.h"

namespace sab_len {

// Replaces the log (the file itself when the log's path is a link) by the
// temporary file `tmp` (written and flushed), with the log's permissions, in
// one step: renamed over it, or, when it lies on another file system, first
// copied beside the log under the temporary name and that renamed over it.
// On failure the log is as it was, the temporary file stays with the kept
// lines, the report names it, and its error number is given; else 0.
int replaceLog(Divider& d, const std::string& tmp);

// The name the kept lines are staged under beside the log.
std::string stagingPathOf(const std::string& inputLog);

}  // namespace sab_len
