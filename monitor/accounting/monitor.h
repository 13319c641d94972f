// The single instances of a fee-monitor run, for the run sequence and the
// accounting pass, which use all of them; every other routine takes only the
// parts it uses.
#pragma once

#include <cstdint>

#include "common/date.h"
#include "common/pager.h"
#include "monitor/accounting/count_observer.h"
#include "monitor/accounting/month_totals.h"
#include "monitor/accounting/split_state.h"
#include "monitor/config/settings.h"
#include "feelog/call_record.h"
#include "feelog/fee_reader.h"
#include "monitor/tariff/call_charge.h"
#include "monitor/tariff/callable_time.h"
#include "monitor/tariff/day_class.h"
#include "monitor/tariff/month_calendar.h"
#include "platform/console.h"

namespace yrn {

// The moment of the run, read once at start, and how it is going.
struct RunState {
  common::Date today;
  int hour = 0;
  bool overTodayLimit = false;
};

struct Monitor {
  explicit Monitor(common::Console& con) : console(con), pager{con} {}

  Settings settings;  // read-only once the run has started
  RunState run;
  MonthCalendar calendar;
  MonthTotals totals;
  CallableTime callable;
  feelog::FeeLogs logs;
  feelog::CallRecord record;
  CallCharges charges;        // of the call just counted, filled in for each
  CountedDays countedDays;    // the slots and day classes of m.calendar's dates
  NetworkIndex networkIndex;  // settings.networks by the first byte of their names
  ConnectAllowances connectAllowances{};  // of settings, by format code
  SplitState split;
  const CountObserver* observer = nullptr;  // told of what the pass counts and cannot read
  common::Console& console;
  common::Pager pager;
};

// How a step of the run ended: the run goes on (kNone), ends early with an
// exit code (the help screen, no log found, Quit, a report that cannot be
// written ...), or ends with an I/O error that nothing handles, whose DOS
// number main() reports as "Runtime error".
struct [[nodiscard]] RunEnd {
  enum Kind : uint8_t { kNone, kExit, kRuntimeError };
  Kind kind = kNone;
  int code = 0;
  bool ended() const { return kind != kNone; }
};

inline RunEnd goOn() { return {}; }
inline RunEnd exitWith(int code) { return {RunEnd::kExit, code}; }
inline RunEnd runtimeError(int error) { return {RunEnd::kRuntimeError, error}; }

}  // namespace yrn
