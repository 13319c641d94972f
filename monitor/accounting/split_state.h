// State of the offer to split fee logs that hold old months. The pass tests
// its flags before it makes the offer for a line.
#pragma once

#include <string>
#include <vector>

#include "monitor/tariff/month_calendar.h"

namespace yrn {

struct SplitState {
  bool splitAllowed = true;  // cleared when a divider run fails
  bool askAgain = true;      // cleared when the user answers No
  bool splitNoticeShown = false;
  // The closed periods whose report this run has seen to: each is reported
  // once, before its first split (a handful at most in a run).
  std::vector<MonthCalendar> reportedPeriods;
  std::string commandText;  // the divider command last built
};

}  // namespace yrn
