// The fee monitor's help screen (-H, -?), version screen (-!), the list of
// --help and the line of --version.
#pragma once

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

}  // namespace yrn
