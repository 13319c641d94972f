// --oneline: the month's status as one line for status bars and scripts,
// its fields separated by ";" in a fixed order, ASCII, ending with LF.
#pragma once

#include <string>

#include "monitor/accounting/status_figures.h"

namespace yrn {

// The period's first day, its last day and today (YYYY-MM-DD), the budget,
// the total, the total with tax, today's usage with tax, today's limit
// (signed), the forecast, 1 when today is over its limit else 0, the day
// the budget was reached and the day it is expected to be (YYYY-MM-DD, or
// empty), and the days the forecast counts as elapsed.
std::string onelineText(const StatusView& v, bool overTodayLimit);

}  // namespace yrn
