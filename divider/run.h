// The divider's run sequence.
#pragma once

#include <string>
#include <vector>

#include "divider/divider.h"

namespace sab_len {

// Runs the divider once over the arguments (without the program name) and
// gives its exit code: 0 after a division or a screen, else the code of the
// report that ended the run.
int runDivider(Divider& d, const std::vector<std::string>& args);

}  // namespace sab_len
