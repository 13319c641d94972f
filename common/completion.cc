/*
 * Builds the text of a completion script for bash, zsh or fish from a table of options.
 * completionScript picks one builder by shell, and each builder walks the table twice: over the
 * distinct letters that lettersOf collects, and over the rows that have a long name. What a value
 * completes to is decided alike for the three shells: the choices optionChoices splits from the
 * value's name, else file names, else nothing. Table texts pass through the quoting of the target
 * shell before they enter the script, and no state is kept between calls.
 */
#include "common/completion.h"

#include <algorithm>
#include <cctype>

namespace common {

namespace {

// Letters a shell takes in a word list without quoting or globbing (-? and
// -! are left to the user).
bool completesLetter(char letter) {
  // The cast is needed because isalnum is undefined for a negative char, which a byte above 127
  // can be.
  return std::isalnum(static_cast<unsigned char>(letter)) != 0;
}

// A value names files: FILE, path.
bool namesFiles(const CompletionEntry& e) {
  return e.valueName == "FILE" || e.valueName == "path";
}

// Next and Equals are alike here because optionValueAt accepts the following argument for both;
// they differ in how optionSpelling writes them.
bool takesNextValue(OptionValue value) {
  return value == OptionValue::Next || value == OptionValue::Equals;
}

// Optional is kept apart from the two above: its value counts only behind "=", so no script may
// offer it as the next word.
bool takesValue(OptionValue value) {
  return takesNextValue(value) || value == OptionValue::Optional;
}

std::string joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::string_view w : words) {
    if (!text.empty()) text += ' ';
    text += w;
  }
  return text;
}

// Inside single quotes of a POSIX shell (and of zsh): ' as '\''.
std::string singleQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Inside single quotes of fish: \ and ' escaped.
std::string fishQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// A shell function's name for the program: _yrn, _sab_len.
std::string functionName(std::string_view program) {
  std::string name = "_";
  for (char c : program) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Each letter once, in the table's order (-C has three rows).
std::vector<char> lettersOf(std::span<const CompletionEntry> entries) {
  std::vector<char> letters;
  for (const CompletionEntry& e : entries) {
    for (char letter : e.letters) {
      if (completesLetter(letter) &&
          std::find(letters.begin(), letters.end(), letter) == letters.end()) {
        letters.push_back(letter);
      }
    }
  }
  return letters;
}

// The first row of a letter: what it takes and says.
const CompletionEntry& rowOf(std::span<const CompletionEntry> entries, char letter) {
  for (const CompletionEntry& e : entries) {
    if (e.letters.find(letter) != std::string_view::npos) return e;
  }
  // Not reached for a letter that lettersOf took from the same entries, as some row then holds it.
  // The table must not be empty, since front() has no meaning there.
  return entries.front();
}

// Collects the option words and one case clause for each long option with a value, then writes a
// function around them. The script first works out which option the cursor's word belongs to, then
// tries the clauses, then the options, and last file names.
std::string bashScript(std::string_view program, std::span<const CompletionEntry> entries) {
  const std::string function = functionName(program);
  std::string words;
  for (const CompletionEntry& e : entries) {
    if (e.longName.empty()) continue;
    if (!words.empty()) words += ' ';
    words += "--" + std::string(e.longName);
  }
  // In a table without long names the list starts with a blank, which compgen drops when it splits
  // the words.
  for (char letter : lettersOf(entries)) words += std::string(" -") + letter;

  // The values: after the option as the next word ("?") or after its "="
  // (which bash makes a word of its own); --alert's only after "=".
  std::string valueCases;
  for (const CompletionEntry& e : entries) {
    if (e.longName.empty() || !takesValue(e.value)) continue;
    // The pattern is matched against $how$prev. Within the brackets "?" is a plain character, so
    // [?=]--log takes both "?--log" and "=--log", while an optional value is reached by "=" alone.
    const std::string pattern = e.value == OptionValue::Optional
                                    ? "=--" + std::string(e.longName)
                                    : "[?=]--" + std::string(e.longName);
    std::string action;
    const std::vector<std::string_view> choices = optionChoices(e.valueName);
    if (!choices.empty()) {
      action = "COMPREPLY=($(compgen -W " + singleQuoted(joined(choices)) + " -- \"$cur\"))";
    } else if (namesFiles(e)) {
      action = "COMPREPLY=($(compgen -f -- \"$cur\"))";
    } else {
      // An empty reply for a free value, so that the file names at the function's end aren't
      // offered for it.
      action = "COMPREPLY=()";
    }
    // The return ends the shell function here; without it the lines after esac would overwrite
    // COMPREPLY.
    valueCases += "    " + pattern + ") " + action + "; return 0 ;;\n";
  }

  std::string script;
  script += "# bash completion for " + std::string(program) + ", made by " +
            std::string(program) + " --completion bash\n";
  script += function + "() {\n";
  script += "  local cur=${COMP_WORDS[COMP_CWORD]} prev=\"\" how=\"?\"\n";
  script += "  (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD-1]}\n";
  // The cursor is right behind "=": prev is already the option, and the value typed so far is
  // empty.
  script += "  if [[ $cur == = ]]; then\n";
  script += "    cur=\"\" how=\"=\"\n";
  script += "  elif [[ $prev == = ]] && (( COMP_CWORD > 1 )); then\n";
  // With the words --log = a, prev is "=" and the option stands two words back.
  script += "    prev=${COMP_WORDS[COMP_CWORD-2]} how=\"=\"\n";
  script += "  elif [[ $cur == --*=* ]]; then\n";
  // Covers a bash whose word breaks leave out "=". The assignments run from left to right, so prev
  // must be cut from cur before cur is shortened: --log=a gives prev --log and cur a.
  script += "    prev=${cur%%=*} cur=${cur#*=} how=\"=\"\n";
  script += "  fi\n";
  script += "  case $how$prev in\n";
  script += valueCases;
  script += "  esac\n";
  script += "  if [[ $cur == -* ]]; then\n";
  script += "    COMPREPLY=($(compgen -W " + singleQuoted(words) + " -- \"$cur\"))\n";
  script += "    return 0\n";
  script += "  fi\n";
  script += "  COMPREPLY=($(compgen -f -- \"$cur\"))\n";
  script += "}\n";
  script += "complete -o filenames -F " + function + " " + std::string(program) + "\n";
  return script;
}

// Brackets and colons mean something in an argument word of _arguments.
std::string zshText(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// The action part of an _arguments specification: a list in parentheses for choices, _files for
// files. A single blank makes zsh show the value's name without offering matches.
std::string zshValueAction(const CompletionEntry& e) {
  const std::vector<std::string_view> choices = optionChoices(e.valueName);
  if (!choices.empty()) return "(" + joined(choices) + ")";
  if (namesFiles(e)) return "_files";
  return " ";
}

// Gathers one _arguments specification for each letter and each long option, then one for the
// remaining arguments, and quotes them only when they are written out. zshText has by then escaped
// the characters _arguments would read itself, so the two layers of quoting don't mix.
std::string zshScript(std::string_view program, std::span<const CompletionEntry> entries) {
  const std::string function = functionName(program);
  std::vector<std::string> argumentWords;
  for (char letter : lettersOf(entries)) {
    const CompletionEntry& e = rowOf(entries, letter);
    std::string word = std::string("-") + letter;
    const std::string help = "[" + zshText(e.help) + "]";
    switch (e.value) {
      case OptionValue::Attached:
      case OptionValue::AttachedNumber:
        // The "-" after the letter tells _arguments that the value stands in the same word, with
        // no blank between.
        word += "-" + help + ":" + zshText(e.valueName) + ":" + zshValueAction(e);
        break;
      case OptionValue::OnOff:
        // The doubled colon makes the sign optional, so the bare letter completes too.
        word += "-" + help + "::on or off:(+ -)";
        break;
      default:
        word += help;
        break;
    }
    argumentWords.push_back(word);
  }
  for (const CompletionEntry& e : entries) {
    if (e.longName.empty()) continue;
    std::string word = "--" + std::string(e.longName);
    const std::string help = "[" + zshText(e.help) + "]";
    const std::string value = zshText(e.valueName);
    if (takesNextValue(e.value)) {
      word += "=" + help + ":" + value + ":" + zshValueAction(e);
    } else if (e.value == OptionValue::Optional) {
      // "=-" accepts the value only behind "=" and "::" lets it be left out, as optionValueAt
      // reads such an option.
      word += "=-" + help + "::" + value + ":" + zshValueAction(e);
    } else {
      word += help;
    }
    argumentWords.push_back(word);
  }
  argumentWords.push_back("*:fee log or directory:_files");

  std::string script = "#compdef " + std::string(program) + "\n";
  script += "# zsh completion for " + std::string(program) + ", made by " +
            std::string(program) + " --completion zsh\n";
  script += function + "() {\n";
  script += "  _arguments";
  // The backslash and line break go before each word, so the last one ends the command without a
  // dangling continuation.
  for (const std::string& word : argumentWords) script += " \\\n    " + singleQuoted(word);
  script += "\n}\n";
  // Autoloaded from site-functions the file is the function's body; sourced,
  // it defines the function and hands it to compdef.
  script += "if [[ ${funcstack[1]} == " + function + " ]]; then\n";
  // On the first completion the file itself runs as the function and has only defined it anew, so
  // it must be called here for that first request to get an answer.
  script += "  " + function + " \"$@\"\n";
  script += "else\n";
  script += "  compdef " + function + " " + std::string(program) + "\n";
  script += "fi\n";
  return script;
}

std::string fishScript(std::string_view program, std::span<const CompletionEntry> entries) {
  const std::string head = "complete -c " + std::string(program);
  std::string script = "# fish completion for " + std::string(program) + ", made by " +
                       std::string(program) + " --completion fish\n";
  const auto valueFlags = [](const CompletionEntry& e) {
    const std::vector<std::string_view> choices = optionChoices(e.valueName);
    if (!choices.empty()) return " -x -a " + fishQuoted(joined(choices));
    // The std::string is spelled out because the returns of a lambda must all deduce one type. -r
    // asks for a value and -F allows files for it; -x asks for one and shuts files out.
    if (namesFiles(e)) return std::string(" -r -F");
    return std::string(" -x");
  };
  for (char letter : lettersOf(entries)) {
    const CompletionEntry& e = rowOf(entries, letter);
    std::string line = head + " -s " + letter;
    // Other letters get no value flag: fish would then expect a word after them that the program
    // reads as an argument of its own.
    if (e.value == OptionValue::Attached || e.value == OptionValue::AttachedNumber) {
      line += valueFlags(e);
    }
    script += line + " -d " + fishQuoted(e.help) + "\n";
  }
  for (const CompletionEntry& e : entries) {
    if (e.longName.empty()) continue;
    std::string line = head + " -l " + std::string(e.longName);
    // An optional value is left out, as -r or -x would make fish take the next word for it.
    if (takesNextValue(e.value)) line += valueFlags(e);
    script += line + " -d " + fishQuoted(e.help) + "\n";
  }
  return script;
}

}  // namespace

// The match is exact, so "Bash" gives no shell.
std::optional<Shell> shellNamed(std::string_view name) {
  if (name == "bash") return Shell::Bash;
  if (name == "zsh") return Shell::Zsh;
  if (name == "fish") return Shell::Fish;
  return std::nullopt;
}

std::string completionScript(std::string_view program, Shell shell,
                             std::span<const CompletionEntry> entries) {
  switch (shell) {
    case Shell::Bash: return bashScript(program, entries);
    case Shell::Zsh: return zshScript(program, entries);
    case Shell::Fish: return fishScript(program, entries);
  }
  // Reached only by a value outside the three enumerators.
  return {};
}

}  // namespace common
