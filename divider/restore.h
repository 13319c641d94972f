// The kept lines take the log's place.
#pragma once

#include <string>

#include "divider/divider.h"

// Replaces the log by the temporary file `tmp` (written and flushed) in one
// step: renamed over it, or, when it lies on another file system, first
// copied beside the log as YRN_DIV.TMP and that renamed over it. On failure
// the log is as it was, the temporary file stays with the kept lines, the
// report names it, and its error number is given; else 0.
int restoreAndCleanUp(Divider& d, const std::string& tmp);

// The name the kept lines are staged under beside the log.
std::string stagingPathOf(const std::string& inputLog);
