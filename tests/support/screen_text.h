// Expected screen texts written with readable stand-ins: "^[" for the ESC [
// that begins a colour sequence, "^G" for BEL and "\n" for the CR LF line end;
// and the parts of a run's output that the whole-run tests look at.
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

// How often `part` stands in the text (overlapping places counted).
inline size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The status screen of a run's output: from its first border to the end;
// empty when there is none.
inline std::string screenOf(const std::string& out) {
  const size_t at = out.find("ﾛ---");
  return at == std::string::npos ? std::string() : out.substr(at);
}
