// The divider's usage and version screens.
#pragma once

#include "common/completion.h"
#include "platform/console.h"

namespace sab_len {

void writeUsageScreen(common::Console& con);
void writeVersionScreen(common::Console& con);
// The program and its version in one line: "sab_len 1.08".
void writeVersionLine(common::Console& con);
// The list of --help: every option, file, variable and exit code.
void writeHelpList(common::Console& con);
// The completion script of the shell, made from the table of options.
void writeCompletionScript(common::Console& con, common::Shell shell);

}  // namespace sab_len
