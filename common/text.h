// Routines on Shift-JIS texts and numbers shared by both programs.
//
// Texts are byte strings of at most 255 bytes; a longer result is cut to
// 255. The routines compare single bytes and keep no state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

constexpr size_t kMaxTextBytes = 255;

// The bytes that begin a double-byte character for the routines that walk a
// text character by character (toUpperSjis, the class letters of YRN.CFG,
// the "\" of a path): 0x7F to 0x9F and 0xE0 to 0xFF.
constexpr bool startsDoubleByte(unsigned char b) {
  return (b >= 0x7F && b <= 0x9F) || b >= 0xE0;
}

// The lead bytes of Shift-JIS as the fee logs' fixed-width fields are cut:
// 0x80 to 0x9F and 0xE0 to 0xFF. Such a byte at the end of a field is the
// first half of a character that the cut broke.
constexpr bool isShiftJisLeadByte(unsigned char b) {
  return (b >= 0x80 && b <= 0x9F) || b >= 0xE0;
}

// The text cut to its first 255 bytes.
std::string cutText(std::string_view text);

// Leading blanks skipped, then an optional sign and decimal digits, or "$"
// and hexadecimal digits; the whole rest must be consumed. Anything else,
// the empty text or a value outside 32 bits gives 0.
int32_t textToNumber(std::string_view text);

// ASCII letters upper-cased; half-width katakana copied; a double-byte
// character copied whole, its second byte untouched.
std::string toUpperSjis(std::string_view text);

// Bytes first to last (counted from 1, the way a fixed-column line is laid
// out); shorter or empty where the text ends earlier.
inline std::string_view columns(std::string_view text, size_t first, size_t last) {
  if (text.size() < first) return {};
  return text.substr(first - 1, last - first + 1);
}

// Only the bytes "0" to "9", in order.
std::string digitsOnly(std::string_view text);

// True when the text ends in a directory separator: "\" (also as the second
// byte of a double-byte character) or "/".
bool endsWithSeparator(std::string_view text);

// Appends a separator unless the text ends in one: "\" when the text holds
// a "\" character (not the second byte of a double-byte one) and no "/",
// else "/". So A:\WTERM gives A:\WTERM\ and logs gives logs/. The empty text
// (the current directory) stays empty. A path is never cut.
std::string addSeparator(std::string_view text);

// The text without its last n bytes (n not above the length).
std::string dropLastChars(std::string_view text, size_t n);

// True when position p (from 1) lies before the last byte of the text and
// byte c occurs at p or later.
bool hasCharAfter(std::string_view text, size_t p, char c);

// The n-th element (from 1) of a ";"-separated list; empty beyond the last.
std::string listElement(std::string_view list, int n);

// The n-th field (from 1) of a configuration line: fields are separated by
// blanks and tabs outside quotes; ' and " quote, a doubled quote stands for
// one. Empty when the line has fewer fields.
std::string fieldOf(std::string_view line, int n);

// Exactly `width` bytes: a shorter text preceded by copies of `fill` (at
// most 79), a longer one keeping its last `width` bytes.
std::string rightFitWith(std::string_view text, char fill, size_t width);

}  // namespace common
