// The divider's command for the split of a fee log: the cut-off date after
// a closed period, the command text the messages show and the argument
// vector it is run with (one piece, one argument; never a shell).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "monitor/config/settings.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// The first day that stays in the log: day `splitDay` of the period's end
// month, or for a split day of 1 the first of the month after it.
common::Date cutOffDate(const MonthCalendar& closed, uint8_t splitDay);

// yymmdd before 2000, yyyymmdd from 2000 on: the long form means the same
// to every divider, also to one that reads a two-digit year as 19yy.
std::string cutOffText(common::Date cutOff);

struct DividerCommand {
  std::string text;                 // as the messages show it, names marked
  std::vector<std::string> pieces;  // program first, then its arguments
};

// The configured command, "-P" and the cut-off, the log's path and the
// split directory (the log's own directory when none is configured). An
// empty piece gives no argument, as a trailing blank gave none on DOS.
DividerCommand buildDividerCommand(const Settings& settings,
                                   common::Date cutOff,
                                   const std::string& logPath);

// The text before the first blank and the text after it.
struct CommandLineParts {
  std::string program;
  std::string arguments;
};
CommandLineParts splitCommandLine(std::string_view text);

}  // namespace yrn
