// The divider's usage and version screens.
#pragma once

#include "platform/console.h"

void writeUsageScreen(Console& con);
void writeVersionScreen(Console& con);
