// How the programs' Shift-JIS text reaches an output, with the names of the
// system's files inside it.
//
// A path is the system's bytes: on Linux mostly UTF-8, on an old disk
// Shift-JIS. Inside a line a UTF-8 name stands in its display form, its
// bytes between the marks 0xFE and 0xFF, which neither Shift-JIS nor UTF-8
// text ever holds; each output then shows it in its own encoding. Every
// other name stands as its bytes, as the Shift-JIS text it was on DOS.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

enum class ConsoleEncoding { ShiftJis, Utf8 };

// The marks around a UTF-8 name inside a line.
constexpr char kNameOpen = '\xFE';
constexpr char kNameClose = '\xFF';

// The path as a line shows it: a UTF-8 name (well-formed, with a character
// of more than one byte) marked, any other path as it is.
std::string displayPath(std::string_view path);

// The text's bytes for an output in `encoding`. Shift-JIS: the text as it
// is, a marked name converted to Shift-JIS (a character it lacks as "?").
// UTF-8: the text converted, with a blank after each character a terminal
// draws one column wide when `padAmbiguous` is on, and a marked name as it
// is. Marks that enclose no UTF-8 name are no marks: their bytes stay.
std::string outputText(std::string_view text, ConsoleEncoding encoding,
                       bool padAmbiguous);

// True when outputText gives the text's own bytes without looking
// further: Shift-JIS output of a text that holds no name mark.
inline bool outputIsAsWritten(std::string_view text, ConsoleEncoding encoding) {
  return encoding == ConsoleEncoding::ShiftJis &&
         text.find(kNameOpen) == std::string_view::npos;
}

// Columns the text takes on a terminal, as Shift-JIS counts them: one a
// byte, a marked name as many as its Shift-JIS form has bytes, nothing for
// an escape sequence (ESC [ ... final byte) or a bell; a backspace goes one
// back and a carriage return to the start. `column` is where the text
// starts and receives where it ends; the widest column reached is returned.
size_t advanceColumns(std::string_view text, size_t& column);

}  // namespace common
