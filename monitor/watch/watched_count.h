// The month counted again as its fee logs change: what was appended to a
// log that only grew is counted into the sums already made, which gives the
// totals a count of everything would; anything else counts every log again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/date.h"
#include "monitor/accounting/monitor.h"
#include "platform/file_identity.h"

namespace yrn {

// What a count took in of one log.
struct LogMark {
  bool counted = false;           // the log was opened and read
  common::FileIdentity identity;  // the file as it was when it was opened
  int64_t offset = 0;             // its whole lines up to here are counted
  bool sealed = false;            // a 0x1A ended its text: growth adds nothing
};

struct WatchedCount {
  std::array<LogMark, feelog::kMaxFeeLogs + 1> marks{};  // by the entries of m.logs
  MonthTotals sums;     // what the lines came to, before finishTotals
  common::Date day;     // the day they were counted for
  bool made = false;    // a count has been made
  std::string messages; // what the counting wrote, as one count of everything would
  bool lastWasWhole = false;  // the last count read every log from its start
};

enum class LogChange : uint8_t { None, Grown, Other };

// What became of a log since it was counted (`now`: the file its path
// names now): nothing, grown (the same file, longer), or anything else
// (shorter, replaced, rewritten in place, gone, or back).
LogChange logChange(const LogMark& mark, const common::FileIdentity& now);

// True when a fee log of the count has changed since (size, modification
// time, or the file the path names).
bool logsChanged(const Monitor& m, const WatchedCount& w);

// Counts the month of m.run.today into m.totals, finished (finishTotals with
// the callable time; m.run.overTodayLimit set anew): every log from its
// start for the first count, a day other than the last count's, a log that
// changed otherwise than by growth, or calls whose order makes a difference
// (free time a month, lines the count writes) in more than one log; else
// only the lines completed since in the logs that grew. What the counting
// writes is kept in w.messages. Ends like the accounting pass.
RunEnd countChanges(Monitor& m, WatchedCount& w);

}  // namespace yrn
