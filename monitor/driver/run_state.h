// The driver's own state: today's date, the pager and how the run ends.
#pragma once

#include <cstdint>

#include "common/date.h"
#include "platform/clock.h"

namespace yrn {
using namespace common;

using DateValue = common::Date;
inline DateValue clockToday() { return dateOf(clockNow()); }
inline int clockHour() { return clockNow().hour; }

struct RunState {
  DateValue today;  // read once at start
  int16_t pageLength = 24;
  int16_t linesSincePause = 0;
  bool overTodayLimit = false;
  // Set by a step that ends the run early (help screen, nothing found,
  // Quit ...); the driver then stops with exitCode.
  bool finished = false;
  int exitCode = 0;
  int runtimeError = 0;  // an I/O error nothing handles: main reports it
};

// Marks the run as ended by an I/O error that nothing handles.
inline void failRun(RunState& run, int error) {
  run.finished = true;
  run.runtimeError = error;
}

// Marks the run as ended with the exit code; the driver returns it.
inline void endRun(RunState& run, int exitCode) {
  run.finished = true;
  run.exitCode = exitCode;
}

}  // namespace yrn
