// Conversion from UTF-8, the encoding editors on Linux write, into the
// Shift-JIS (code page 932) that every text of the programs is held in.
#pragma once

#include <string>
#include <string_view>

// Converts UTF-8 text to Shift-JIS into `out`. A character that has no
// Shift-JIS form, or a byte that is no UTF-8, becomes one "?" and the rest
// of the text is still converted; the result is then false.
bool convertUtf8ToSjis(std::string_view utf8, std::string& out);
