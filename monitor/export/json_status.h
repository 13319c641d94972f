// The month's status as one JSON document for other programs: every figure
// of the status screen as a number, with English snake_case names. Texts
// are UTF-8; the document ends with LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "monitor/accounting/day_figures.h"
#include "monitor/accounting/status_figures.h"
#include "monitor/export/json_parts.h"

namespace yrn {

// The document of a run that reached the screen: the period, the budget
// group, today's figures, the usage lines, the TeleJozu and TeleWise
// figures of every course and plan, the callable time when configured,
// the unreadable lines, the fee logs read (`feeLogs`), the exit code, and
// the messages the run wrote on its way (UTF-8 lines); with `days`
// (--days), the period day by day after the callable time; with
// `explained`, its members (the calls, the unreadable lines) after the
// count of unreadable lines.
std::string statusJson(const StatusView& v, bool overTodayLimit,
                       const std::vector<std::string>& feeLogs, int exitCode,
                       const std::vector<std::string>& messages,
                       const PeriodDays* days = nullptr, const Json* explained = nullptr);

// The document of a run that ended before the screen (no fee log found,
// access-log data without networks, a report that could not be written, the
// help or version screen): "complete" false, the exit code and the messages;
// for an I/O error that nothing handled, also its number as "runtime_error".
std::string endedRunJson(int exitCode, int runtimeError,
                         const std::vector<std::string>& messages);

// A document on one line (JSON Lines), ending with LF: the same members
// and values without the indentation.
std::string jsonLine(const std::string& document);

// The Shift-JIS console text of a run as UTF-8 lines, split at CR LF; a
// last line without its end is kept.
std::vector<std::string> messageLines(std::string_view consoleText);

}  // namespace yrn
