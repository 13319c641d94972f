// The month's status as one JSON document for other programs: every figure
// of the status screen as a number, computed by the screen's own routines,
// with English snake_case names. Texts are UTF-8; the document ends with LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "monitor/driver/monitor.h"
#include "monitor/driver/run_state.h"

namespace yrn {
using namespace common;

// The document of a run that reached the screen: the period, the budget
// group, today's figures, the usage lines, the TeleJozu and TeleWise
// figures of every course and plan, the callable time when configured,
// the unreadable lines, the fee logs read, the exit code, and the messages
// the run wrote on its way (UTF-8 lines).
std::string statusJson(const Monitor& m, DateValue today, int exitCode,
                       const std::vector<std::string>& messages);

// The document of a run that ended before the screen (no fee log found,
// access-log data without networks, a report that could not be written):
// "complete" false, the exit code and the messages.
std::string endedRunJson(int exitCode, const std::vector<std::string>& messages);

// The Shift-JIS console text of a run as UTF-8 lines, split at CR LF; a
// last line without its end is kept.
std::vector<std::string> messageLines(std::string_view consoleText);

}  // namespace yrn
