// The single instances of a fee-monitor run, passed by reference to every
// routine that needs more than one of them.
#pragma once

#include <cstdint>

#include "monitor/accounting/month_totals.h"
#include "monitor/accounting/split_state.h"
#include "monitor/driver/run_state.h"
#include "monitor/driver/settings.h"
#include "monitor/feelog/call_record.h"
#include "monitor/tariff/callable_time.h"
#include "monitor/tariff/day_class.h"
#include "monitor/tariff/month_calendar.h"
#include "platform/console.h"

namespace yrn {
using namespace common;

// Where the merged reader stands.
struct ReaderState {
  uint8_t currentFile = 0;    // index of the log of the last line read
  uint8_t currentFormat = 0;  // format code of that line, 0 unrecognised
};

struct Monitor {
  explicit Monitor(Console& con) : console(con) {}

  Settings settings;
  RunState run;
  MonthCalendar calendar;
  MonthTotals totals;
  CallableTime callable;
  CallRecord record;
  ReaderState reader;
  SplitState split;
  DayClassCache dayClass;  // the day classes of the call dates met
  Console& console;
};

}  // namespace yrn
