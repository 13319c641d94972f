// The fee monitor's help screen (-H, -?) and version screen (-!).
#pragma once

#include "platform/console.h"

namespace yrn {
using namespace common;

// Ends the progress line, then prints the help screen.
void printHelpScreen(Console& con);

// Ends the progress line, then prints the version screen.
void printVersionScreen(Console& con);

}  // namespace yrn
