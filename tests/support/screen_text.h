// Expected screen texts written with readable stand-ins: "^[" for the ESC [
// that begins a colour sequence, "^G" for BEL and "\n" for the CR LF line end.
#pragma once

#include <string>

inline std::string screenText(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size() && text[i + 1] == '[') {
      bytes += "\x1b[";
      ++i;
    } else if (text[i] == '^' && i + 1 < text.size() && text[i + 1] == 'G') {
      bytes += '\a';
      ++i;
    } else if (text[i] == '\n') {
      bytes += "\r\n";
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}
