// Fee-log lines built column by column for tests, as the terminal programs
// lay them out.
#pragma once

#include <string>

// Text placed at 1-based column `col` of the line, blanks filling the gap.
inline void place(std::string& line, size_t col, const std::string& text) {
  if (line.size() < col - 1 + text.size()) {
    line.resize(col - 1 + text.size(), ' ');
  }
  line.replace(col - 1, text.size(), text);
}

// Two digits with a leading zero.
inline std::string two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A WTERM.TEL line (without its line end) of a three-minute call: date,
// start hour, the charge and the name called.
inline std::string wtermLine(int y, int mo, int d, int hour, int charge,
                             const std::string& name = "PC-VAN") {
  std::string line;
  place(line, 1, std::to_string(y) + "/" + two(mo) + "/" + two(d));
  place(line, 13, two(hour) + ":00");
  place(line, 21, "  [00:03:00]");
  const std::string yen = std::to_string(charge);
  place(line, 34, std::string(6 - yen.size(), ' ') + yen);
  place(line, 60, name);
  return line;
}
