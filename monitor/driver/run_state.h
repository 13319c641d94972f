// The driver's own state: today's date, the pager and how the run ends.
#pragma once

#include <cstdint>

#include "platform/clock.h"

struct RunState {
  DateValue today;  // read once at start
  int16_t pageLength = 24;
  int16_t linesSincePause = 0;
  bool overTodayLimit = false;
  // Set by a step that ends the run early (help screen, nothing found,
  // Quit ...); the driver then stops with exitCode.
  bool finished = false;
  int exitCode = 0;
};

// Marks the run as ended with the exit code; the driver returns it.
inline void endRun(RunState& run, int exitCode) {
  run.finished = true;
  run.exitCode = exitCode;
}
