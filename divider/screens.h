// The divider's usage and version screens.
#pragma once

#include "platform/console.h"

namespace sab_len {

void writeUsageScreen(common::Console& con);
void writeVersionScreen(common::Console& con);
// The program and its version in one line: "sab_len 1.08".
void writeVersionLine(common::Console& con);
// The list of --help: every option, file, variable and exit code.
void writeHelpList(common::Console& con);

}  // namespace sab_len
