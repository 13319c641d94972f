// The divider's command line: options and the two paths, in any order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/completion.h"
#include "common/option_table.h"
#include "divider/divider.h"

namespace sab_len {

enum class CommandLineEnd { Run, Usage, Version };

// Reads the arguments left to right into the settings, by the table of
// options (divider/options.h). -?, -H and -! end the reading at once and
// say which screen to show; options of no row are passed over. An argument
// that begins with "-" is an option; one that begins with "/" is an option
// only when it holds no second "/" and names no existing file or directory.
// The first other argument is the log, the second the output directory; an
// output directory without a final separator gets one.
CommandLineEnd readCommandLine(DividerSettings& s, const std::vector<std::string>& args);

// True when the arguments hold --help, wherever it stands: its list is
// written before the command line is read.
bool asksForHelpList(const std::vector<std::string>& args);

// True when the arguments hold --version, wherever it stands: its line is
// written before the command line is read.
bool asksForVersionLine(const std::vector<std::string>& args);

// The shell of the last --completion, whose script is written before the
// command line is read; none without one.
std::optional<common::Shell> asksForCompletion(const std::vector<std::string>& args);

// What is amiss in the arguments, for standard error before the run: the
// error that stops it (a long option of no row or given a value), and the
// hints (an option letter of no row, "-P 930301").
common::CommandLineSlips commandLineSlips(const std::vector<std::string>& args);

// The exit code of a command line that cannot be read as meant, the same
// as for a cut-off that is no date.
constexpr int kBadOptionExitCode = 13;

}  // namespace sab_len
