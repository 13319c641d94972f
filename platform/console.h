// The console: standard output line by line and one key without echo.
//
// Everything written is Shift-JIS, with the system's file names in their
// display form (platform/output_text.h); line ends are CR LF. When the
// output goes to a terminal of a UTF-8 locale (or YRN_ENCODING says utf-8)
// each line is converted to UTF-8 on its way out, with LF for its end, so
// no caller ever sees anything but Shift-JIS. A terminal gets each line as
// it ends; a pipe or a file gets the lines in blocks, written when the
// block is full and whenever the console is flushed (before a key is read,
// before a hint on standard error, at the end of a run). A console can
// also capture its output and take its keys from a string, which is how
// the routines that print are tested.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_text.h"
#include "platform/status.h"

namespace common {

struct Console {
  ConsoleEncoding encoding = ConsoleEncoding::ShiftJis;
  // UTF-8 output: a blank after each character a terminal draws one column
  // wide, where Shift-JIS takes two (off with YRN_AMBIGUOUS_WIDE).
  bool padAmbiguous = true;
  // The bytes not yet written out, as written: the first pendingBytes of
  // `pending` (a buffer that only grows), and where in them each line
  // ended. What lies between two line ends is converted as one piece.
  std::string pending;
  size_t pendingBytes = 0;
  std::vector<size_t> lineEnds;
  // Each line written out as it ends (a terminal); else in blocks.
  bool flushEachLine = true;
  std::string* capture = nullptr;  // set: output goes here, not to fd 1
  const std::string* keys = nullptr;  // set: keys come from here, not fd 0
  size_t keyPos = 0;
  int error = 0;  // the first failed write; nothing is written after it
  std::string program;  // begins each hint on standard error
  bool hintsToStandardError = false;
  // The bell (BEL) belongs to the Shift-JIS screen wherever it goes; UTF-8
  // text in a file or a pipe is read by today's tools, where it would be a
  // stray byte, so such a console drops it.
  bool bell = true;
  std::string hints;  // the hints of a console that does not write them
  // Where the line being written stands, the widest column it reached, and
  // the widest column of the last line ended (for the pager's rows on a
  // terminal). Counted only when countColumns is on.
  bool countColumns = true;
  size_t column = 0;
  size_t lineWidth = 0;
  size_t lastLineWidth = 0;
};

// A console on standard output and standard input for the program
// `program`, its encoding chosen by YRN_ENCODING, else UTF-8 when
// standard output is a terminal and the locale's character set is UTF-8,
// else Shift-JIS (a pipe or a file whatever the locale); bells in
// Shift-JIS output and on a terminal. Only on a terminal are the columns
// counted and each line written out as it ends. A value of YRN_ENCODING
// that names no encoding is ignored with a hint. YRN_AMBIGUOUS_WIDE (any
// value but empty or "0") turns padAmbiguous off. UTF-8 output ends its
// lines with LF.
Console openConsole(std::string_view program);

// The locale of the characters, as the environment names it: LC_ALL, else
// LC_CTYPE, else LANG, the first that is set and not empty; empty for none.
std::string localeOfCharacters();

// True when the locale's name gives UTF-8 as its character set
// ("ja_JP.UTF-8", "C.utf8", "en_US.UTF-8@euro", "UTF-8"), case, "-" and
// "_" ignored.
bool localeNamesUtf8(std::string_view locale);

// A console that appends its Shift-JIS output to *out and reads its keys
// from *keys (nullptr: no keys, every read is the end of input). Its hints
// are kept in `hints`.
Console captureConsole(std::string* out, const std::string* keys = nullptr);

// The encoding YRN_ENCODING names ("sjis", "shift_jis", "cp932", "utf-8",
// "utf8", case ignored), or none.
std::optional<ConsoleEncoding> encodingNamed(std::string_view value);
// The same, `fallback` for any other or no value.
ConsoleEncoding encodingFromSetting(std::string_view value,
                                    ConsoleEncoding fallback);

// One line on standard error, after everything written so far on standard
// output: the program's name, ": " and the text (converted like the
// output, with LF as its end). Our own addition to a screen whose lines the
// design fixes, for what they leave the user to guess.
void consoleHint(Console& con, std::string_view text);

void consoleWrite(Console& con, std::string_view text);
// Writes the pieces one after the other, as consoleWrite each.
void consoleWritePieces(Console& con, std::initializer_list<std::string_view> pieces);
// Writes text followed by CR LF. A console on a terminal sends the line at
// once; one on a pipe or a file when its block is full.
void consoleWriteLine(Console& con, std::string_view text = {});
void consoleLineEnd(Console& con);
// Writes bytes that are already in their final encoding (a UTF-8 document
// for other programs) after everything written before; never converted.
void consoleWriteBytes(Console& con, std::string_view bytes);
// Sends everything written so far. A failed write is kept in the console
// (consoleStatus) and drops everything written after it.
void consoleFlush(Console& con);
inline Status consoleStatus(const Console& con) { return {con.error}; }

// The report of an I/O error that nothing handles: "Runtime error " and the
// number, after what the console holds, straight to standard output. Gives
// the exit code the program ends with (runtimeErrorExitCode).
int reportRuntimeError(Console& con, int error);

// The exit code of a run ended by the I/O error: its number, or 1 when the
// number's low byte (all an exit code keeps) is 0.
constexpr int runtimeErrorExitCode(int error) {
  return (error & 0xFF) != 0 ? error : 1;
}

// One key without echo: its byte (0 to 255), or -1 at the end of input.
// A terminal is put into non-canonical mode for the read and restored
// afterwards, also when the program is interrupted (Ctrl-C, Ctrl-\) or
// stopped (Ctrl-Z) meanwhile. Of a key that sends an escape sequence (a
// cursor or function key) only ESC is given; the rest is read and dropped.
int consoleReadKey(Console& con);

// Lines of the terminal on standard output, or 24 when it is no terminal.
int16_t consolePageLength();

// Columns of the terminal on standard output, or 0 when it is no terminal.
int16_t consoleColumns();

}  // namespace common
