// How a key of YRN.CFG may be spelt by hand: in the full-width katakana and
// letters a Japanese input method types by default, and misspelt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace yrn {

// The text with its full-width katakana (ア, ガ, ー) in half-width form (ｱ, ｶﾞ,
// ｰ) and its full-width letters, digits and the signs of keys (Ａ, ０, ＊, ［,
// ］, ＿, ＋) in ASCII; every other character as it is.
std::string halfWidthText(std::string_view text);

// The bytes of `line` whose half-width form is exactly `key`, from the
// line's start; 0 when the line does not begin with the key so spelt.
size_t halfWidthKeyLength(std::string_view line, std::string_view key);

// The number of characters (a double-byte character is one) to insert,
// delete or replace to turn one text into the other; ASCII letters are
// compared without regard to case.
size_t spellingDistance(std::string_view a, std::string_view b);

// True when `word` is so near `key` in spelling that it is likely the key
// mistyped: at most one character in three differs, and at least one may.
bool spelledNear(std::string_view word, std::string_view key);

// The full-width blank (U+3000) as Shift-JIS and as UTF-8.
inline constexpr std::string_view kFullWidthBlank = "\x81\x40";
inline constexpr std::string_view kFullWidthBlankUtf8 = "\xE3\x80\x80";

// The line with each full-width blank outside quotes (as fieldOf reads
// them) turned into as many ASCII blanks as it has bytes, so that it
// separates fields as a blank does. `utf8`: the line is UTF-8, not
// Shift-JIS.
std::string withFullWidthBlanksAsBlanks(std::string_view line, bool utf8);

}  // namespace yrn
