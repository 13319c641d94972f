/*
 * Formats numbers and texts for columns measured in bytes. The small formatters build on each
 * other: decimalText feeds twoDigits, both feed durationText, and rightFit brings the result to
 * its width. roundToDigit stands apart and works on the value itself.
 */
#include "common/display.h"

#include <algorithm>
#include <limits>

#include "common/text.h"

namespace common {

std::string decimalText(int32_t n) { return std::to_string(n); }

namespace {

// The two-byte full-width form of a byte, or nullptr when it has none.
const char* fullWidthOf(char ch) {
  // Written as byte escapes, so the Shift-JIS codes don't depend on the encoding of the source.
  static const char* const kDigits[10] = {
      "\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53",
      "\x82\x54", "\x82\x55", "\x82\x56", "\x82\x57", "\x82\x58"};
  if (ch >= '0' && ch <= '9') return kDigits[ch - '0'];
  switch (ch) {
    case '+': return "\x81\x7B";
    case '-': return "\x81\x7C";
    case '.': return "\x81\x44";
    case ',': return "\x81\x43";
    case '/': return "\x81\x80";
    case '*': return "\x81\x7E";
    default: return nullptr;
  }
}

}  // namespace

std::string fullWidthText(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (const char* wide = fullWidthOf(ch)) out.append(wide, 2);
  }
  return cutText(out);
}

std::string fullWidthNumber(std::string_view text, int limit) {
  // A converted character takes two bytes: seven digits need 14 and stay as they are at a limit of
  // 13, six need 12 and are converted.
  if (limit > 0 && 2 * text.size() > static_cast<size_t>(limit)) {
    return cutText(text);
  }
  return fullWidthText(text);
}

std::string rightFit(std::string_view text, size_t width) {
  return rightFitWith(text, ' ', width);
}

std::string leftFit(std::string_view text, size_t width) {
  constexpr size_t kMaxFill = 79;
  std::string padded(text);
  // Only 79 blanks are added, so "x" at width 100 gives 80 bytes.
  padded.append(kMaxFill, ' ');
  return cutText(padded.substr(0, std::min(width, padded.size())));
}

std::string inField(std::string_view text, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string twoDigits(int32_t n) { return rightFit("0" + decimalText(n), 2); }

std::string durationText(int32_t seconds) {
  uint16_t h = 0;
  int32_t m = 0;
  int32_t s = 0;
  if (seconds > 0) {
    h = static_cast<uint16_t>(seconds / 3600);
    m = (seconds % 3600) / 60;
    s = seconds % 60;
  }
  std::string t;
  if (h != 0) t = decimalText(h) + ":";
  if (m != 0) {
    // Minutes get a leading zero only behind hours: 75 gives 1:15, 3725 gives 1:02:05.
    t += (h != 0 ? twoDigits(m) : decimalText(m)) + ":";
  } else {
    t += h != 0 ? "00:" : "0:";
  }
  t += twoDigits(s);
  // The blank keeps times of up to 8 bytes aligned with each other; 100:00:00 has 9 and uses that
  // column itself.
  if (t.size() <= 8) t += ' ';
  return rightFit(t, 10);
}

int32_t roundToDigit(int32_t value, int digit, Rounding rounding) {
  int64_t step = 10;
  // Digits 0 and 1 both leave the step at 10. The loop stops once the step exceeds 32 bits, so a
  // large digit can't overflow the 64-bit step.
  for (int k = 1; k < digit && step <= std::numeric_limits<int32_t>::max();
       ++k) {
    step *= 10;
  }
  int64_t result = (value / step) * step;
  // The quotient is truncated toward zero, which already rounds a negative
  // value up; only a positive one needs the extra step.
  if (rounding == Rounding::Up && value % step > 0) result += step;
  // A round-up past the largest 32-bit value keeps the largest value.
  return static_cast<int32_t>(
      std::min<int64_t>(result, std::numeric_limits<int32_t>::max()));
}

}  // namespace common
