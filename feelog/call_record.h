// One parsed fee-log line: the call with its date, times and charge. A
// single instance is filled in place by the reader; fields keep their values
// from one line to the next unless the line's format sets them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/date.h"

namespace feelog {

struct CallRecord {
  std::string_view line;    // as read, at most 255 bytes; valid until the next read
  std::string serviceName;  // the name or number called, with its blanks
  common::Date date;        // the year with its century
  uint8_t startHour = 0, startMinute = 0, startSecond = 0;
  uint8_t endHour = 0, endMinute = 0, endSecond = 0;
  uint8_t durationHours = 0, durationMinutes = 0, durationSeconds = 0;
  int32_t charge = 0;  // telephone charge as logged, yen
  bool valid = false;  // the line was recognised as a call
  bool complete = false;  // every field read, not the date alone
};

}  // namespace feelog
