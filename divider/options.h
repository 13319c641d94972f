// Every option of sab_len, one row each: its letter or long name, how it
// takes its value, what it sets and its text in the --help list. The command
// line, the look at it before the run and the --help list read it.
#pragma once

#include <cstdint>
#include <span>

#include "common/option_table.h"

namespace sab_len {

// What an option sets, or the screen it asks for; the command line switches
// on it.
enum class OptionSetting : uint8_t {
  CutOff,
  DropSplit,
  PackSplit,
  DryRun,
  UsageScreen,
  VersionScreen,
  HelpList,     // written before the command line is read
  VersionLine,  // written before the command line is read
  Completion,   // written before the command line is read
};

using Option = common::Option<OptionSetting>;

namespace option_rows {
using enum common::OptionValue;
using enum OptionSetting;

// In the order of the --help list. Letters are written upper-case and read
// in either case.
inline constexpr Option kRows[] = {
    // letters, long name, value, value name, what it sets, --help
    {"P",  "",        AttachedNumber, "yymmdd", CutOff,        "the cut-off (or -Pyyyymmdd): the lines dated before it go"},
    {"E",  "",        None,           "",       DropSplit,     "drop the lines before the cut-off: no split file"},
    {"A",  "",        None,           "",       PackSplit,     "pack the split file into SABLENyy.LZH with lha"},
    {"",   "dry-run", None,           "",       DryRun,        "say by month where the lines would go; touch nothing"},
    {"?H", "",        None,           "",       UsageScreen,   "the usage screen"},
    {"!",  "",        None,           "",       VersionScreen, "the version screen"},
    {"",   "version", None,           "",       VersionLine,   "the version in one line"},
    {"",   "help",    None,           "",       HelpList,      "this list"},
    {"",   "completion", Equals,      "bash|zsh|fish", Completion, "a completion script for that shell"},
};

}  // namespace option_rows

inline constexpr std::span<const Option> kOptions{option_rows::kRows};
static_assert(common::eachSpeltOnce(kOptions));

}  // namespace sab_len
