// Every option of yrn, one row each: its letter or long name, how it takes
// its value, what it sets and its text in the --help list. The command line,
// the look at the arguments before the run and the --help list all read it.
#pragma once

#include <cstdint>
#include <span>

#include "common/option_table.h"

namespace yrn {

// What an option sets, or the screen it asks for; the command line switches
// on it.
enum class OptionSetting : uint8_t {
  Budget,
  BaseCharge,
  StartDay,
  TaxRate,
  KeyWait,
  EscDisplay,
  MonoDisplay,
  ConfigFile,  // read in a walk of their own, before every other option
  NoConfigFile,
  ListUnregisteredNetworks,
  ListTeleJozuCalls,
  ListFeeFiles,
  HelpScreen,
  VersionScreen,
  Json,  // also looked for before the run, so that no progress line is written
  Chart,
  MonthsTable,
  DaysTable,
  CallsTable,
  UnreadableTable,
  Csv,  // checked before the run, and looked for, so that nothing but CSV is written
  Moment,     // taken, and checked, before the run
  SplitMode,  // checked before the run
  Oneline,     // also looked for before the run, like Json
  Alert,       // taken, and checked, before the run
  Watch,       // taken, and checked, before the run
  HelpList,     // printed before anything is read
  VersionLine,  // printed before anything is read
  Completion,   // printed before anything is read
};

using Option = common::Option<OptionSetting>;

namespace option_rows {
using enum common::OptionValue;
using enum OptionSetting;

// In the order of the --help list, where two short entries in a row share a
// line. Letters are written upper-case and read in either case.
inline constexpr Option kRows[] = {
    // letters, long name, value, value name, what it sets, --help
    {"M",  "",        AttachedNumber, "n",                  Budget,                   "monthly budget n yen"},
    {"B",  "",        AttachedNumber, "n",                  BaseCharge,               "base charge n yen"},
    {"D",  "",        AttachedNumber, "n",                  StartDay,                 "month starts on day n"},
    {"T",  "",        AttachedNumber, "n",                  TaxRate,                  "tax n % (0-255, else 3)"},
    {"K",  "",        OnOff,          "",                   KeyWait,                  "pause at pages (q ends)"},
    {"P",  "",        OnOff,          "",                   EscDisplay,               "colour (ANSI sequences)"},
    {"L",  "",        None,           "",                   MonoDisplay,              "two-level display"},
    {"C",  "",        Attached,       "path",               ConfigFile,               "YRN.CFG from path"},
    {"C",  "",        Alone,          "",                   ConfigFile,               "YRN.CFG found as usual"},
    {"C",  "",        Off,            "",                   NoConfigFile,             "no YRN.CFG at all"},
    {"1",  "",        None,           "",                   ListUnregisteredNetworks, "unregistered networks"},
    {"2",  "",        None,           "",                   ListTeleJozuCalls,        "calls in TeleJozu hours"},
    {"3",  "",        None,           "",                   ListFeeFiles,             "the fee logs read"},
    {"H?", "",        None,           "",                   HelpScreen,               "the help screen"},
    {"!",  "",        None,           "",                   VersionScreen,            "the version screen"},
    {"",   "version", None,           "",                   VersionLine,              "the version in one line"},
    {"",   "json",    None,           "",                   Json,                     "a JSON document instead of the screen"},
    {"",   "chart",   Next,           "FILE",               Chart,                    "also an SVG picture of the month"},
    {"",   "months",  None,           "",                   MonthsTable,              "every accounting period of the logs, one line each"},
    {"",   "days",    None,           "",                   DaysTable,                "this period day by day"},
    {"",   "calls",   None,           "",                   CallsTable,               "every counted call and how it was priced"},
    {"",   "unreadable", None,        "",                   UnreadableTable,          "the lines not read as calls, and why"},
    {"",   "csv",     None,           "",                   Csv,                      "with --calls, --unreadable, --days or --months: that table as CSV"},
    {"",   "date",    Next,           "YYYY-MM-DD[Thh:mm]", Moment,                   "that moment as now instead of the clock"},
    {"",   "split",   Equals,         "ask|yes|no",         SplitMode,                "ask about old months, split them all, or never offer"},
    {"",   "oneline", None,           "",                   Oneline,                  "one line of figures, separated by \";\", instead of the screen"},
    {"",   "alert",   Optional,       "P1,P2,...",          Alert,                    "each share of the budget reached, told once a period"},
    {"",   "watch",   Optional,       "SECONDS",            Watch,                    "the screen again whenever a log changes (2 s)"},
    {"",   "completion", Equals,      "bash|zsh|fish",      Completion,               "a completion script for that shell"},
    {"",   "help",    None,           "",                   HelpList,                 "this list"},
};

}  // namespace option_rows

inline constexpr std::span<const Option> kOptions{option_rows::kRows};
static_assert(common::eachSpeltOnce(kOptions));

}  // namespace yrn
