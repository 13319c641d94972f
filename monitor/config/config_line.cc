#include "monitor/config/config_line.h"

#include <utility>

#include "common/text.h"
#include "monitor/config/config_keys.h"
#include "monitor/config/key_spelling.h"
#include "monitor/config/network_line.h"

namespace yrn {

using common::fieldOf;

namespace {

// A name that begins like a key: "*", or "＊" as an input method types it.
bool looksLikeKey(std::string_view name) {
  return name.starts_with("*") || name.starts_with("＊");
}

// The word a key would be: the first field up to an "=" or ":" after it.
std::string keyWordOf(std::string_view line) {
  std::string word = halfWidthText(fieldOf(withFullWidthBlanksAsBlanks(line, false), 1));
  return word.substr(0, word.find_first_of("=:"));
}

// What a line named like a key is taken for, and the key it may have
// meant.
void warnNoKey(ConfigReading& reading, std::string_view line, bool title) {
  const std::string word = keyWordOf(line);
  const std::string near = nearestKey(word);
  const bool indented = line.find_first_not_of(" \t") != 0;
  if (title && near.empty()) return;  // a title may begin with "*"
  std::string text = word + (indented && near == word ? " stands after a blank, so it is no key"
                                                      : " is no key");
  text += title ? ": the first line is taken as a title"
                : ": the line registers a network named " + fieldOf(line, 1);
  if (!near.empty() && near != word) text += "; the key nearest in spelling is " + near;
  warnAboutLine(reading, text);
}

}  // namespace

void warnAboutLine(ConfigReading& reading, std::string text) {
  // One line of the file, one line of warning.
  if (!reading.warnings.empty() && reading.warnings.back().line == reading.lineNumber) {
    reading.warnings.back().text += "; " + text;
    return;
  }
  reading.warnings.push_back({reading.lineNumber, std::move(text)});
}

bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

void applyConfigurationLine(Settings& settings, std::string_view line,
                            std::string_view rawLine, ConfigReading& reading) {
  const bool first = reading.firstLine;
  reading.firstLine = false;
  reading.lineNumber++;
  if (applyKeyLine(settings, line, rawLine, reading)) return;
  if (!line.empty() && line[0] == ';') return;
  // A blank line would otherwise register a network of empty name, which
  // stands at the start of every service name and would price every call.
  if (isBlankLine(line)) return;
  const bool namedLikeKey = looksLikeKey(fieldOf(line, 1));
  // Old files carry a title in their first line.
  if (first) {
    if (namedLikeKey) warnNoKey(reading, line, true);
    return;
  }
  if (namedLikeKey) warnNoKey(reading, line, false);
  // A line of one field whose name holds full-width blanks gives no rate at
  // all: its blanks were meant to part the fields.
  const std::string name = fieldOf(line, 1);
  if (fieldOf(line, 2).empty() && name.find(kFullWidthBlank) != std::string::npos) {
    const std::string parted = withFullWidthBlanksAsBlanks(line, false);
    if (!fieldOf(parted, 2).empty()) {
      std::string shown;
      for (int n = 1; !fieldOf(parted, n).empty(); ++n) {
        shown += (n == 1 ? "" : " ") + fieldOf(parted, n);
      }
      warnAboutLine(reading, "read as " + shown);
      applyNetworkLine(settings, parted, reading);
      return;
    }
  }
  applyNetworkLine(settings, line, reading);
}

}  // namespace yrn
