// The fee monitor's help screen (-H, -?) and version screen (-!).
#pragma once

#include "platform/console.h"

namespace yrn {

// Ends the progress line, then prints the help screen.
void printHelpScreen(common::Console& con);

// Ends the progress line, then prints the version screen.
void printVersionScreen(common::Console& con);

}  // namespace yrn
