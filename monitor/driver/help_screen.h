// The fee monitor's help screen (-H, -?), version screen (-!), the list of
// --help, the line of --version and the completion scripts.
#pragma once

#include "common/completion.h"
#include "platform/console.h"

namespace yrn {

// Ends the progress line, then prints the help screen.
void printHelpScreen(common::Console& con);

// Ends the progress line, then prints the version screen.
void printVersionScreen(common::Console& con);

// Every option, YRN.CFG key group, environment variable and exit code, in
// a short list.
void printHelpList(common::Console& con);

// The program and its version in one line: "yrn 1.49d".
void printVersionLine(common::Console& con);

// The completion script of the shell, made from the table of options.
void printCompletionScript(common::Console& con, common::Shell shell);

}  // namespace yrn
