// Conversion of the programs' Shift-JIS (code page 932) texts into UTF-8,
// for files meant for other programs (a JSON document, an SVG picture).
#pragma once

#include <string>
#include <string_view>

// The text in UTF-8. A byte or pair that is no Shift-JIS character becomes
// one "?", so the result is always valid UTF-8.
std::string sjisToUtf8(std::string_view sjis);
