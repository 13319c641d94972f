// Texts of the fee logs as the explaining tables show them: in the output's
// encoding, whether the log was written in Shift-JIS or in UTF-8, without
// the control bytes that would act on a terminal, and fitted to a column.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/date.h"

namespace yrn {

// The text in Shift-JIS (a log saved as UTF-8 converted, a character
// Shift-JIS lacks as "?"), each control byte but TAB as "?".
std::string logTextSjis(std::string_view text);

// The text in UTF-8; with `plain`, each control byte but TAB as "?".
std::string logTextUtf8(std::string_view text, bool plain);

// The whole characters of the Shift-JIS text that fit in `width` columns.
std::string_view cutColumns(std::string_view sjis, size_t width);
// The same in exactly `width` columns, blanks after it.
std::string fitColumns(std::string_view sjis, size_t width);

// The text without its trailing blanks.
std::string_view withoutTrailingBlanks(std::string_view text);

// One field of a CSV row: quoted, with its quotes doubled, when it holds a
// comma, a quote or a line end.
std::string csvField(std::string_view text);
// The fields as one CSV row, ending with LF.
std::string csvRow(std::initializer_list<std::string> fields);

// YYYY-MM-DD
std::string isoDate(common::Date date);

}  // namespace yrn
