// Fee-log lines for the divider's tests, built column by column.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace sab_len {
using namespace common;

// A line of blanks with each text placed at its column (from 1).
inline std::string placed(std::initializer_list<std::pair<size_t, std::string>> parts) {
  std::string line;
  for (const auto& [col, text] : parts) {
    if (line.size() < col - 1 + text.size()) line.resize(col - 1 + text.size(), ' ');
    line.replace(col - 1, text.size(), text);
  }
  return line;
}

// A WTERM.TEL call on the date yyyy/mm/dd.
inline std::string wtermLine(const std::string& date, const std::string& name = "NIFTY") {
  return placed({{1, date}, {13, "13"}, {21, "  [00:03:10]"}, {34, "    30"}, {60, name}});
}

}  // namespace sab_len
