// Conversions between the Shift-JIS (code page 932) that every text of the
// programs is held in and UTF-8: the encoding Linux editors write, modern
// terminals show, file names on Linux carry, and files for other programs
// (JSON, SVG) hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// Length of the well-formed UTF-8 character at `at` (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), or 0 when none starts there.
size_t utf8CharLength(std::string_view text, size_t at);

// True when the whole text is well-formed UTF-8 and holds at least one
// character of more than one byte: a name or line written in UTF-8, not in
// Shift-JIS (in which such a text is all but impossible) nor plain ASCII.
bool isMultiByteUtf8(std::string_view text);

// Converts UTF-8 text to Shift-JIS into `out`. A character that has no
// Shift-JIS form, or a byte that is no UTF-8, becomes one "?" and the rest
// of the text is still converted; the result is then false.
bool convertUtf8ToSjis(std::string_view utf8, std::string& out);

// The text in UTF-8. A byte or pair that is no Shift-JIS character becomes
// one "?", so the result is always valid UTF-8.
std::string sjisToUtf8(std::string_view sjis);

// The same for a terminal that draws the characters of ambiguous width one
// column wide (most do, and glibc's wcwidth counts them so): each double-byte
// character whose Unicode form such a terminal draws in one column (▲, ○,
// ×, ∥ ...) is followed by a blank, so that the text takes as many columns
// as it has Shift-JIS bytes. Which characters these are is asked of
// wcwidth() in a UTF-8 locale, once per character.
std::string sjisToUtf8Padded(std::string_view sjis);

// A file name for a UTF-8 document: a UTF-8 name as it is; any other name
// read as Shift-JIS, where a byte that is no Shift-JIS character becomes the
// four characters \xNN (its value in two upper-case hexadecimal digits).
std::string nameToUtf8(std::string_view name);

}  // namespace common
