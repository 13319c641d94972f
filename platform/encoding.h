// Conversions between the Shift-JIS (code page 932) that every text of the
// programs is held in and UTF-8: the encoding Linux editors write, modern
// terminals show, and files for other programs (JSON, SVG) carry.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Converts UTF-8 text to Shift-JIS into `out`. A character that has no
// Shift-JIS form, or a byte that is no UTF-8, becomes one "?" and the rest
// of the text is still converted; the result is then false.
bool convertUtf8ToSjis(std::string_view utf8, std::string& out);

// The text in UTF-8. A byte or pair that is no Shift-JIS character becomes
// one "?", so the result is always valid UTF-8.
std::string sjisToUtf8(std::string_view sjis);

}  // namespace common
