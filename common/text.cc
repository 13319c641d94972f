/*
 * Parses, cuts and splits byte texts. Bad input is answered with 0, false or an empty text, so a
 * caller cannot tell a malformed number from a real 0. toUpperSjis and holdsBackslashCharacter
 * walk character by character with startsDoubleByte, while the other routines compare plain bytes.
 * Text results go through cutText as the last step, except that addSeparator returns its text
 * uncut; fieldOf relies on hasCharAfter to judge its quotes.
 */
#include "common/text.h"

#include <algorithm>
#include <limits>

namespace common {

namespace {

bool isBlankOrTab(char ch) { return ch == ' ' || ch == '\t'; }

int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// True when the text holds a "\" that is a character of its own, not the
// second byte of a double-byte character.
bool holdsBackslashCharacter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\\') return true;
    // With the loop's own ++i this passes both bytes, so a second byte of 0x5C is not seen; a lead
    // byte at the end just ends the loop.
    if (startsDoubleByte(b)) ++i;
  }
  return false;
}

}  // namespace

std::string cutText(std::string_view text) {
  return std::string(text.substr(0, kMaxTextBytes));
}

int32_t textToNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return 0;

  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  if (text[i] == '$') {
    ++i;
    if (i == text.size()) return 0;
    for (; i < text.size(); ++i) {
      int digit = hexValue(text[i]);
      if (digit < 0) return 0;
      value = value * 16 + digit;
      // Tested after each digit, so value stays far inside 64 bits however long the text is.
      if (value > kMax) return 0;
    }
    return static_cast<int32_t>(value);
  }

  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return 0;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
    // One more than the maximum passes here, because -2147483648 is valid and the sign is not
    // applied yet; the test after the negation turns an unsigned 2147483648 into 0.
    if (value > kMax + 1) return 0;
  }
  if (negative) value = -value;
  if (value > kMax) return 0;
  return static_cast<int32_t>(value);
}

std::string toUpperSjis(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b >= 'a' && b <= 'z') {
      out += static_cast<char>(b - 'a' + 'A');
    } else if (startsDoubleByte(b)) {
      // The second byte of a double-byte character may look like a
      // letter; it is copied untouched.
      out += text[i];
      if (i + 1 < text.size()) out += text[++i];
    } else {
      out += text[i];
    }
  }
  return cutText(out);
}

// No stepping over double-byte characters is needed, as their second bytes in Shift-JIS start at
// 0x40, above "9".
std::string digitsOnly(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') out += ch;
  }
  return cutText(out);
}

bool endsWithSeparator(std::string_view text) {
  return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

std::string addSeparator(std::string_view text) {
  // The empty text stands for the current directory; a separator would
  // turn it into the root.
  if (text.empty() || endsWithSeparator(text)) return std::string(text);
  bool dosStyle = holdsBackslashCharacter(text) &&
                  text.find('/') == std::string_view::npos;
  std::string out(text);
  out += dosStyle ? '\\' : '/';
  return out;
}

std::string dropLastChars(std::string_view text, size_t n) {
  // Also keeps the unsigned subtraction below from wrapping when n is above the length.
  if (n >= text.size()) return std::string();
  return cutText(text.substr(0, text.size() - n));
}

bool hasCharAfter(std::string_view text, size_t p, char c) {
  // Position p is index p - 1, which would wrap for 0. In a'b' position 3 finds the last quote,
  // while position 4 is the last byte and gives false.
  if (p < 1 || p >= text.size()) return false;
  return text.find(c, p - 1) != std::string_view::npos;
}

std::string listElement(std::string_view list, int n) {
  if (n < 1) return std::string();
  size_t start = 0;
  for (int k = 1; k < n; ++k) {
    size_t sep = list.find(';', start);
    if (sep == std::string_view::npos) return std::string();
    // For element 3 of "A;B;" start becomes 4, the length, where substr gives an empty text.
    start = sep + 1;
  }
  size_t end = list.find(';', start);
  if (end == std::string_view::npos) end = list.size();
  return cutText(list.substr(start, end - start));
}

std::string fieldOf(std::string_view line, int n) {
  if (n < 1) return std::string();
  size_t i = 0;
  while (i < line.size() && isBlankOrTab(line[i])) ++i;
  // Fields before the n-th are built too, since their quotes decide where they end.
  for (int k = 1;; ++k) {
    if (i >= line.size()) return std::string();
    std::string field;
    char quote = 0;
    while (i < line.size()) {
      char ch = line[i];
      bool doubled = i + 1 < line.size() && line[i + 1] == ch;
      if (quote == 0) {
        if (isBlankOrTab(ch)) break;
        if (ch == '\'' || ch == '"') {
          if (doubled) {
            field += ch;
            i += 2;
            continue;
          }
          // A quote opens a section only when it is closed later on;
          // a lone quote is dropped. Positions count from 1, so the byte
          // after index i is position i + 2.
          if (hasCharAfter(line, i + 2, ch)) quote = ch;
          ++i;
          continue;
        }
        field += ch;
        ++i;
      } else if (ch == quote) {
        // A single quote mark here closes the section but not the field, so p"q r"s gives pq rs;
        // in a'b''c'd the doubled one is kept once, giving ab'cd.
        if (doubled) {
          field += ch;
          i += 2;
        } else {
          quote = 0;
          ++i;
        }
      } else {
        field += ch;
        ++i;
      }
    }
    if (k == n) return cutText(field);
    while (i < line.size() && isBlankOrTab(line[i])) ++i;
  }
}

std::string rightFitWith(std::string_view text, char fill, size_t width) {
  constexpr size_t kMaxFill = 79;
  if (text.size() >= width) return cutText(text.substr(text.size() - width));
  // The return above keeps this subtraction from wrapping. For "x" and width 100 the count is 79,
  // not 99, so 80 bytes come out.
  size_t count = std::min(width - text.size(), kMaxFill);
  std::string out(count, fill);
  out += text;
  return cutText(out);
}

}  // namespace common
