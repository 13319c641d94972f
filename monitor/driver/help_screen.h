// The fee monitor's help screen (-H, -?), version screen (-!) and the list
// of --help.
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

}  // namespace yrn
