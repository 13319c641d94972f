/*
 * Matches command-line arguments to the rows of an option table and words the messages and the
 * help list. For an argument, spellingFit rates a row, optionValueAt finds the value and where
 * reading goes on, and argumentSlip turns the facts its caller collected into a message. The
 * functions keep no state. Those that return string views point into the caller's text, which must
 * outlive the result.
 */
#include "common/option_table.h"

#include <algorithm>

#include "common/text.h"
#include "platform/output_text.h"

namespace common {

namespace {

bool isLongOption(std::string_view arg) { return arg.starts_with("--"); }

bool takesLongValue(OptionValue value) {
  return value == OptionValue::Next || value == OptionValue::Equals;
}

bool takesValueAfterEquals(OptionValue value) {
  return takesLongValue(value) || value == OptionValue::Optional;
}

// Whether a long option's name stands in `arg`, alone or followed by "="
// where the option takes a value.
bool namesLongOption(std::string_view arg, std::string_view longName, OptionValue value) {
  // The caller has already found the leading "--"; substr would throw for an argument shorter than
  // that.
  const std::string_view name = arg.substr(2);
  if (!name.starts_with(longName)) return false;
  if (name.size() == longName.size()) return true;
  // The name is longer than longName here, so the index is in range. --logs doesn't pass for log,
  // because the next character is "s" and not "=".
  return takesValueAfterEquals(value) && name[longName.size()] == '=';
}

// A whole number as an option's value is written: decimal digits, or "$"
// and hexadecimal ones.
bool looksLikeNumber(std::string_view text) {
  // "$1F" passes; a lone "$", an empty text and "-5" don't.
  if (text.starts_with('$')) {
    text.remove_prefix(1);
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
  }
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The words of a slip: the argument as a line shows it.
std::string shown(std::string_view arg) { return displayPath(arg); }

std::string listPointer(std::string_view program) {
  return "; " + std::string(program) + " --help lists every option";
}

// Raises ASCII letters only, whatever the locale.
char upperCased(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// The blanks after an entry's spelling up to `width`, and at least two.
std::string entryText(const OptionListEntry& entry, size_t width) {
  std::string text = entry.spelling;
  // The new size is never below the old one, so the spelling is not cut: at width 10 a spelling of
  // 9 bytes grows to 11.
  text.resize(std::max(width, text.size() + 2), ' ');
  text += entry.text;
  return text;
}

constexpr size_t kIndent = 2;
constexpr size_t kHalfWidth = 38;  // an entry of the left half and its blanks

}  // namespace

// Gives 0 for no match, 1 when only the letter agrees and 2 when the form agrees too, so rows
// sharing a letter can be ranked: "-C" fits an Alone row and "-C-" an Off row with 2, while a row
// that takes a value gets 1 for either.
int spellingFit(std::string_view arg, std::string_view letters, std::string_view longName,
                OptionValue value) {
  if (arg.size() < 2) return 0;  // a lone "-" or "/" has no letter
  if (isLongOption(arg)) {
    return !longName.empty() && namesLongOption(arg, longName, value) ? 2 : 0;
  }
  // The argument's letter is raised but the table's are not, so the table must hold capitals to be
  // found.
  if (letters.find(upperCased(arg[1])) == std::string_view::npos) return 0;
  const std::string_view rest = arg.substr(2);
  switch (value) {
    case OptionValue::Alone: return rest.empty() ? 2 : 0;
    case OptionValue::Off: return rest.starts_with('-') ? 2 : 0;
    default: return 1;
  }
}

// The index must lie within args, and a letter option must have its letter, since substr(2) throws
// on less. For {"--log", "a"} at 0 the value is "a" and next is 2; for "--log=a" next is 1.
OptionValueAt optionValueAt(std::span<const std::string> args, size_t at, OptionValue value) {
  const std::string_view arg = args[at];
  OptionValueAt found;
  found.next = at + 1;
  if (!isLongOption(arg)) {
    found.value = arg.substr(2);
    return found;
  }
  if (!takesValueAfterEquals(value)) return found;
  if (const size_t equals = arg.find('='); equals != std::string_view::npos) {
    found.value = arg.substr(equals + 1);
  } else if (value == OptionValue::Optional) {
    // Without "=" it has no value: the next argument is an argument of its own.
  } else if (at + 1 < args.size()) {
    // The following argument is taken as it stands, even if it starts with "-".
    found.value = args[at + 1];
    found.next = at + 2;
  } else {
    found.missing = true;
  }
  return found;
}

// An unknown long name sets isError, while an unknown letter only gets a text saying it is
// ignored. Kinds other than Unknown and Option return the slip as it was constructed.
ArgumentSlip argumentSlip(const ArgumentFacts& facts, std::string_view program) {
  ArgumentSlip slip;
  const std::string_view arg = facts.arg;
  if (facts.kind == ArgumentKind::Unknown) {
    if (arg.size() < 2) {
      slip.text = shown(arg) + ": no option letter, ignored";
    } else if (!isLongOption(arg) || arg.size() == 2) {
      // "--" too: the letter "-", of no row.
      slip.text = shown(arg) + ": no such option, ignored" + listPointer(program);
    } else if (facts.takesNoValue) {
      slip.isError = true;
      slip.text = shown(arg) + ": " + facts.spelling + " takes no value";
    } else {
      slip.isError = true;
      slip.text = shown(arg) + ": no such option";
      if (!facts.nearName.empty()) slip.text += " (--" + std::string(facts.nearName) + "?)";
      slip.text += listPointer(program);
    }
    return slip;
  }
  if (facts.kind != ArgumentKind::Option) return slip;
  // "--log=" counts as having no value, just like "--log" at the end of the line; the message cuts
  // the argument at "=" and so names both --log.
  if (takesLongValue(facts.value) && (facts.valueMissing || facts.valueText.empty())) {
    slip.isError = true;
    slip.text = shown(arg.substr(0, arg.find('='))) + " needs a value: " + facts.spelling;
  } else if (facts.value == OptionValue::AttachedNumber && facts.valueText.empty() &&
             looksLikeNumber(facts.following)) {
    const std::string letter = shown(arg);
    const std::string number(facts.following);
    slip.text = letter + " " + number + ": a value follows its letter without a blank (" +
                letter + number + "); this " + letter + " has none and " + number + " is a path";
  }
  return slip;
}

// Returns a name equal but for case at once. Otherwise one must begin with the other, and only a
// single such name is returned: with color and completion, "--col" and "--colors" give color,
// while "--co" fits both and gives nothing.
std::string_view nearLongName(std::span<const std::string_view> names, std::string_view arg) {
  // Without "=", npos - 2 is still larger than any length, so substr takes everything after the
  // dashes.
  const std::string given = toUpperSjis(arg.substr(2, arg.find('=') - 2));
  if (given.empty()) return {};
  std::string_view near;
  int prefixes = 0;
  for (std::string_view name : names) {
    const std::string upper = toUpperSjis(name);
    if (upper == given) return name;
    if (upper.starts_with(given) || given.starts_with(upper)) {
      near = name;
      ++prefixes;
    }
  }
  return prefixes == 1 ? near : std::string_view();
}

// A long name wins, and the letters are then not shown. For letters, each one is written out: "AB"
// with Off gives "-A- -B-", and "L" with OnOff gives "-L -L+ -L-".
std::string optionSpelling(std::string_view letters, std::string_view longName,
                           OptionValue value, std::string_view valueName) {
  std::string spelling;
  if (!longName.empty()) {
    spelling = "--" + std::string(longName);
    if (value == OptionValue::Equals) spelling += "=" + std::string(valueName);
    if (value == OptionValue::Next) spelling += " " + std::string(valueName);
    if (value == OptionValue::Optional) spelling += "[=" + std::string(valueName) + "]";
    return spelling;
  }
  for (char letter : letters) {
    if (!spelling.empty()) spelling += ' ';
    const std::string option = {'-', letter};
    spelling += option;
    if (value == OptionValue::Attached || value == OptionValue::AttachedNumber) {
      spelling += valueName;
    }
    if (value == OptionValue::Off) spelling += '-';
    if (value == OptionValue::OnOff) spelling += " " + option + "+ " + option + "-";
  }
  return spelling;
}

// A name without "|" gives an empty list, which tells the caller that the value is not a choice.
// The parts are views into valueName.
std::vector<std::string_view> optionChoices(std::string_view valueName) {
  std::vector<std::string_view> choices;
  if (valueName.find('|') == std::string_view::npos) return choices;
  size_t start = 0;
  while (true) {
    const size_t bar = valueName.find('|', start);
    // For the last part bar is npos, and substr clips the length to the end of the text.
    choices.push_back(valueName.substr(start, bar - start));
    if (bar == std::string_view::npos) return choices;
    start = bar + 1;
  }
}

// Writes the entries in order and puts two neighbours on one line when both fit a half. With a
// spelling width of 12, that means a spelling of at most 10 bytes and a text of at most 24.
std::vector<std::string> optionListLines(std::span<const OptionListEntry> entries,
                                         const OptionListLayout& layout) {
  const auto fitsHalf = [&](const OptionListEntry& entry) {
    return entry.spelling.size() + 2 <= layout.spellingWidth &&
           layout.spellingWidth + entry.text.size() + 2 <= kHalfWidth;
  };
  std::vector<std::string> lines;
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string line = std::string(kIndent, ' ') + entryText(entries[i], layout.spellingWidth);
    if (i + 1 < entries.size() && fitsHalf(entries[i]) && fitsHalf(entries[i + 1])) {
      // This only adds blanks: fitsHalf has left at least two free before the right half.
      line.resize(kIndent + kHalfWidth, ' ');
      // The increment consumes the second entry, so the loop doesn't list it again.
      line += entryText(entries[++i], layout.rightSpellingWidth);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace common
