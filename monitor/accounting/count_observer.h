// What a run that explains its figures is told by the accounting pass: each
// call as it is counted and each line it could not read. Plain records and
// plain function pointers; a pass without an observer tells nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "feelog/call_record.h"
#include "feelog/log_formats.h"
#include "monitor/tariff/call_charge.h"

namespace yrn {

// One counted call: where it was read, the record as counted (a PARVOX.TEL
// call's start already derived from its end), how it was priced, and what
// it added to the period's total.
struct CountedCall {
  uint8_t file = 0;      // the log's index in FeeLogs
  uint32_t line = 0;     // the line's number in that log, from 1
  const feelog::LogFormat* format = nullptr;  // the row of the line's format
  const feelog::CallRecord* record = nullptr;
  const CallCharges* charges = nullptr;
  int32_t loggedCharge = 0;  // the telephone charge the log gave
  int32_t yen = 0;           // what the call added to MonthTotals.total
};

// One line that was not read as a call.
struct UnreadableLine {
  uint8_t file = 0;
  uint32_t line = 0;
  std::string_view text;  // as read, cut to 255 bytes
};

struct CountObserver {
  void* context = nullptr;
  void (*counted)(void* context, const CountedCall& call) = nullptr;
  void (*unreadable)(void* context, const UnreadableLine& line) = nullptr;
};

}  // namespace yrn
