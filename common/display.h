// Number and text formatting for the fixed-width columns of the screen and
// the report. Widths are byte counts of Shift-JIS texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// "-" for negative numbers, then the digits without leading zeros.
std::string decimalText(int32_t n);

// Each of 0-9 + - . , / * replaced by its full-width form; every other byte
// dropped.
std::string fullWidthText(std::string_view text);

// The text unchanged when limit > 0 and twice its length exceeds limit,
// else fullWidthText of it.
std::string fullWidthNumber(std::string_view text, int limit);

// Exactly `width` bytes: leading blanks (at most 79) or the last bytes.
std::string rightFit(std::string_view text, size_t width);
// Exactly `width` bytes: the text followed by blanks, cut to `width`.
std::string leftFit(std::string_view text, size_t width);
// The text right-aligned in a field of `width`: leading blanks, never cut.
std::string inField(std::string_view text, size_t width);

// Two digits with a leading zero: 5 gives 05, 123 gives 23.
std::string twoDigits(int32_t n);

// h:mm:ss in 10 columns (0 gives "     0:00 ").
std::string durationText(int32_t seconds);

enum class Rounding {
  Up,          // to the next multiple (-55 gives -50)
  TowardZero,
};
// Rounded to a multiple of 10^digit (digit 0 counts as 1).
int32_t roundToDigit(int32_t value, int digit, Rounding rounding);

}  // namespace common
