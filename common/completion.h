// Shell completion scripts made from a program's table of options, the
// table its command line and --help read, so that they offer what the
// program takes: the long options, the option letters, the choices of a
// value ("ask|yes|no"), file names for a FILE or path value and for the
// arguments that are no option.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/option_table.h"

namespace common {

enum class Shell { Bash, Zsh, Fish };

// "bash", "zsh" or "fish".
std::optional<Shell> shellNamed(std::string_view name);

// What a script needs of one row of the table.
struct CompletionEntry {
  std::string_view letters;
  std::string_view longName;
  OptionValue value;
  std::string_view valueName;
  std::string_view help;
};

// The script for `shell` that completes the command `program`: for bash a
// function and its `complete` line, for zsh a #compdef function (autoloaded
// from site-functions, or defined when sourced), for fish `complete` lines.
std::string completionScript(std::string_view program, Shell shell,
                             std::span<const CompletionEntry> entries);

template <typename Setting>
std::string completionScript(std::string_view program, Shell shell,
                             std::span<const Option<Setting>> table) {
  std::vector<CompletionEntry> entries;
  for (const Option<Setting>& row : table) {
    entries.push_back({row.letters, row.longName, row.value, row.valueName, row.help});
  }
  return completionScript(program, shell, entries);
}

}  // namespace common
