// The fee monitor's command line: which YRN.CFG is read, then the options
// and fee-log paths over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/completion.h"
#include "monitor/config/settings.h"
#include "monitor/watch/watch.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace yrn {

enum class CommandLineEnd { Run, Help, Version };

// Reads the arguments (without the program name) by the table of options
// (monitor/driver/options.h), calls readConfiguration at most once and fills
// the settings. -H, -? and -! end the reading at their place and say which
// screen to show. The value of --chart or --date is never read as an option
// or a path. Options of no row are passed over (readEarlyOptions tells of
// them).
CommandLineEnd readCommandLine(Settings& settings, common::Console& console,
                               const std::vector<std::string>& args);

// True when the arguments hold --json (a value of --chart or --date not
// counted), so the run can keep its progress lines off the document before
// reading them.
bool asksForJson(const std::vector<std::string>& args);

// True when the arguments hold --csv: nothing but the CSV goes to standard
// output.
bool asksForCsv(const std::vector<std::string>& args);

// True when the arguments hold --json, --oneline or --alert: what the run
// writes on its way is held off standard output, which gets the document
// or the lines alone.
bool holdsScreenOutput(const std::vector<std::string>& args);

// The shell of the last --completion, whose script is printed before
// anything is read; none without one.
std::optional<common::Shell> asksForCompletion(const std::vector<std::string>& args);

// True unless the arguments hold --json, --oneline, --alert, --csv or a
// table option: a document, a line or a table goes out without the
// progress lines.
bool showsProgress(const std::vector<std::string>& args);

// The exit code of a run whose command line cannot be read as meant: a
// long option of no row or without its value, a --date, --split, --watch,
// --alert or --completion value that is not valid, outputs or tables that
// cannot be written together. DOS's "invalid data", as sab_len gives for a
// cut-off that is not a date.
constexpr int kBadOptionExitCode = 13;

// What the arguments decide before anything is written: the moment of
// --date (YYYY-MM-DD or YYYY-MM-DDThh:mm; the last one given wins); the
// one line that stops the run (commandLineSlips' error, or a --date,
// --split or --watch value that is not valid); the interval of --watch; the hints of the arguments the run
// reads past. The lines are for the console's hints, without "yrn: ".
struct EarlyOptions {
  int watchSeconds = 0;  // --watch: the seconds between looks at the logs; 0 without it
  bool dateGiven = false;
  common::LocalTime moment;  // the hour 0 for a date alone
  std::string error;         // empty when the run may start
  std::vector<std::string> hints;
};
EarlyOptions readEarlyOptions(const std::vector<std::string>& args);

// The longest interval of --watch=SECONDS, an hour; --watch alone looks
// every kDefaultWatchSeconds.
constexpr int kLongestWatchSeconds = 3600;

// True when the arguments hold --help (a value of --chart or --date not
// counted): its list is printed before anything is read.
bool asksForHelpList(const std::vector<std::string>& args);

// True when the arguments hold --version: its line is printed before
// anything is read.
bool asksForVersionLine(const std::vector<std::string>& args);

}  // namespace yrn
