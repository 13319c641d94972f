// A program's options as one table, a row an option: how an argument is read
// by it (letter or long name, and how the value comes), what it says of an
// argument it cannot read as meant, and the option lines of the --help list
// made from it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/path.h"

namespace common {

// How an option takes its value. A letter option's value is the rest of its
// argument, with no blank between; a long option's is after "=" in the same
// argument or, without "=", the whole next argument, whatever it looks like
// (--chart FILE and --chart=FILE alike).
enum class OptionValue : uint8_t {
  None,            // -L, --json: no value; a letter ignores what follows it
  Attached,        // -Ca:\CCT\: the rest of the argument
  AttachedNumber,  // -M9000, -P930301: the rest of the argument, a number
  OnOff,           // -K, -K+ on and -K- off: "-" after the letter turns it off
  Alone,           // -C and nothing after it, read by a row of its own
  Off,             // -C- and whatever follows, read by a row of its own
  Next,            // --chart FILE (or --chart=FILE): --help writes a blank
  Equals,          // --split=yes (or --split yes): --help writes "="
  Optional,        // --alert or --alert=50,80: a value only after "=", never the next argument
};

// One option. A letter option is written "-" or "/" and a letter, in either
// case; a long option "--" and its name. `Setting` is the program's own list
// of what its options set, which its command line switches on.
template <typename Setting>
struct Option {
  std::string_view letters;    // "M"; "H?" for two letters of one option; "" for a long one
  std::string_view longName;   // "json" for --json; "" for a letter option
  OptionValue value;
  std::string_view valueName;  // as --help shows it: "n", "FILE"; choices as "ask|yes|no"
  Setting setting;
  std::string_view help;       // the option's text in the --help list
};

// True when every row names one option, by letters (upper-case, as they are
// compared) or by a long name, and no two rows are spelt alike: a long name
// twice, or a letter twice with the same form (a row of any value, -C
// alone, -C-). A row so shadowed could never be reached, so each program's
// table is checked when it is compiled.
template <typename Setting>
constexpr bool eachSpeltOnce(std::span<const Option<Setting>> table) {
  const auto form = [](OptionValue value) {
    return value == OptionValue::Alone || value == OptionValue::Off ? value : OptionValue::None;
  };
  for (size_t i = 0; i < table.size(); ++i) {
    const Option<Setting>& row = table[i];
    if (row.letters.empty() == row.longName.empty()) return false;
    for (char letter : row.letters) {
      if (letter >= 'a' && letter <= 'z') return false;
    }
    for (size_t j = 0; j < i; ++j) {
      const Option<Setting>& earlier = table[j];
      if (!row.longName.empty() && row.longName == earlier.longName) return false;
      if (form(row.value) != form(earlier.value)) continue;
      for (char letter : row.letters) {
        if (earlier.letters.find(letter) != std::string_view::npos) return false;
      }
    }
  }
  return true;
}

// What one argument is, as the table reads it.
enum class ArgumentKind : uint8_t {
  Path,     // no option: a file or directory
  Option,   // an option of the table
  Unknown,  // an option the table does not hold, or a lone "-" or "/"
};

template <typename Setting>
struct OptionArgument {
  ArgumentKind kind = ArgumentKind::Path;
  const Option<Setting>* option = nullptr;  // set for ArgumentKind::Option
  std::string_view value;  // the option's value (a letter's: the rest of its argument)
  bool valueMissing = false;  // "--chart" as the last argument
  size_t next = 0;            // the argument after this one (and its value)
};

// How well an option argument is spelt as the option of a row: 2 for its long
// name or a letter's own form (-C alone, -C-), 1 for a letter of any value,
// 0 when it is not that option. readArgument takes the best row.
int spellingFit(std::string_view arg, std::string_view letters, std::string_view longName,
                OptionValue value);

// The state an OnOff option's value gives: off when it begins with "-".
constexpr bool switchedOn(std::string_view value) { return !value.starts_with('-'); }

// Where the value of the option argument at `at` is, by how its option takes
// it: the value, whether one is missing, and the argument after the option
// and its value.
struct OptionValueAt {
  std::string_view value;
  bool missing = false;
  size_t next = 0;
};
OptionValueAt optionValueAt(std::span<const std::string> args, size_t at, OptionValue value);

// Reads the argument at `at`: a path, or an option and its value. The value
// of a long option that takes the next argument is never read as an
// argument of its own: `next` steps over it.
template <typename Setting>
OptionArgument<Setting> readArgument(std::span<const Option<Setting>> table,
                                     std::span<const std::string> args, size_t at) {
  OptionArgument<Setting> read;
  read.next = at + 1;
  const std::string& arg = args[at];
  if (!isOptionArgument(arg)) return read;
  read.kind = ArgumentKind::Unknown;
  int bestFit = 0;
  for (const Option<Setting>& row : table) {
    const int fit = spellingFit(arg, row.letters, row.longName, row.value);
    if (fit > bestFit) {
      bestFit = fit;
      read.option = &row;
    }
  }
  if (read.option == nullptr) return read;
  read.kind = ArgumentKind::Option;
  const OptionValueAt value = optionValueAt(args, at, read.option->value);
  read.value = value.value;
  read.valueMissing = value.missing;
  read.next = value.next;
  return read;
}

// Whether any argument is an option that sets `setting` (the values of the
// options read past as values, not as arguments).
template <typename Setting>
bool holdsOption(std::span<const Option<Setting>> table, std::span<const std::string> args,
                 Setting setting) {
  for (size_t at = 0; at < args.size();) {
    const OptionArgument<Setting> read = readArgument(table, args, at);
    if (read.kind == ArgumentKind::Option && read.option->setting == setting) return true;
    at = read.next;
  }
  return false;
}

// An option as --help writes it: "-Mn", "-K -K+ -K-", "-H -?", "--chart FILE",
// "--split=ask|yes|no".
std::string optionSpelling(std::string_view letters, std::string_view longName,
                           OptionValue value, std::string_view valueName);

// The choices of a value written "ask|yes|no", in order; none for a value of
// another kind ("n", "FILE").
std::vector<std::string_view> optionChoices(std::string_view valueName);

// What is amiss in a command line, in words for standard error (each
// without the program's name, which the console puts before it).
struct CommandLineSlips {
  // The first argument that stops the run before anything runs: a long
  // option of no row, a value given to a long option that takes none, a
  // long option without its value (or with an empty one).
  std::string error;
  // The arguments the run goes on over, read as they always were: an
  // option letter of no row or a lone "-" (ignored), and a letter that takes
  // a number given none and followed by a number ("-M 9000": -M sets 0 and
  // 9000 is a path).
  std::vector<std::string> hints;
};

// What is known of one argument for the words of its slip.
struct ArgumentFacts {
  std::string_view arg;
  std::string_view following;  // the next argument, "" after the last
  ArgumentKind kind = ArgumentKind::Path;
  OptionValue value = OptionValue::None;  // an option's, by its row
  std::string_view valueText;
  bool valueMissing = false;
  std::string spelling;        // an option's, as --help writes it
  bool takesNoValue = false;   // "--json=1": its row's long name, given a value
  std::string_view nearName;   // of no row: the long name it may mean
};

// The slip of one argument: an error, a hint, or nothing (an empty text).
// `program` names the program whose --help lists the options.
struct ArgumentSlip {
  bool isError = false;
  std::string text;
};
ArgumentSlip argumentSlip(const ArgumentFacts& facts, std::string_view program);

// The long name that `arg`, a long option of none of `names`, may have been
// meant for: one the same but for the case of its letters, or the one name
// it begins ("--month" for "months"); "" when there is none.
std::string_view nearLongName(std::span<const std::string_view> names, std::string_view arg);

// Every slip of the arguments, each read by the table as the run reads it.
template <typename Setting>
CommandLineSlips commandLineSlips(std::span<const Option<Setting>> table,
                                  std::span<const std::string> args, std::string_view program) {
  std::vector<std::string_view> longNames;
  for (const Option<Setting>& row : table) {
    if (!row.longName.empty()) longNames.push_back(row.longName);
  }
  CommandLineSlips slips;
  for (size_t at = 0; at < args.size();) {
    const OptionArgument<Setting> read = readArgument(table, args, at);
    ArgumentFacts facts;
    facts.arg = args[at];
    if (at + 1 < args.size()) facts.following = args[at + 1];
    facts.kind = read.kind;
    if (read.kind == ArgumentKind::Option) {
      const Option<Setting>& row = *read.option;
      facts.value = row.value;
      facts.valueText = read.value;
      facts.valueMissing = read.valueMissing;
      facts.spelling = optionSpelling(row.letters, row.longName, row.value, row.valueName);
    } else if (read.kind == ArgumentKind::Unknown && facts.arg.starts_with("--")) {
      const std::string_view name = facts.arg.substr(2, facts.arg.find('=') - 2);
      if (std::find(longNames.begin(), longNames.end(), name) != longNames.end()) {
        facts.takesNoValue = true;
        facts.spelling = "--" + std::string(name);
      }
      facts.nearName = nearLongName(longNames, facts.arg);
    }
    at = read.next;
    ArgumentSlip slip = argumentSlip(facts, program);
    if (slip.text.empty()) continue;
    if (slip.isError) {
      slips.error = std::move(slip.text);
      slips.hints.clear();
      return slips;
    }
    slips.hints.push_back(std::move(slip.text));
  }
  return slips;
}

// One entry of the --help list: an option's spelling and its text.
struct OptionListEntry {
  std::string spelling;
  std::string_view text;
};

// Where the texts of the --help list stand: after the spelling, at the
// column `spellingWidth` from the entry's start (two blanks after a longer
// spelling), in the right half at `rightSpellingWidth`.
struct OptionListLayout {
  size_t spellingWidth = 12;
  size_t rightSpellingWidth = 12;
};

// The option lines of the --help list, each entry indented by two blanks.
// Two entries in a row that each fit half a line share one: the second
// begins at the 41st column.
std::vector<std::string> optionListLines(std::span<const OptionListEntry> entries,
                                         const OptionListLayout& layout);

// The option lines of the --help list for every row of the table, in its order.
template <typename Setting>
std::vector<std::string> optionListLines(std::span<const Option<Setting>> table,
                                         const OptionListLayout& layout) {
  std::vector<OptionListEntry> entries;
  entries.reserve(table.size());
  for (const Option<Setting>& row : table) {
    entries.push_back({optionSpelling(row.letters, row.longName, row.value, row.valueName),
                       row.help});
  }
  return optionListLines(entries, layout);
}

}  // namespace common
