// A YRN.CFG saved as UTF-8, as editors on Linux save it by default, read as
// the Shift-JIS it stands for. The keys are compared byte for byte with their
// Shift-JIS texts, so without the conversion every key line of such a file
// would silently become a network line.
//
// A file counts as UTF-8 when all of it is valid UTF-8 and it holds at least
// one character of more than one byte; any other file is Shift-JIS and read
// as it is.
#pragma once

#include <string>
#include <string_view>

#include "feelog/text_file.h"

namespace yrn {

// What the lines seen so far say about the encoding of their file.
struct Utf8Evidence {
  bool valid = true;       // every line so far is well-formed UTF-8
  bool multiByte = false;  // some line holds a character of 2 to 4 bytes
};

// Adds one line to the evidence: strict UTF-8 (no overlong forms, no
// surrogates, nothing beyond U+10FFFF).
void weighUtf8Line(std::string_view line, Utf8Evidence& evidence);

// True when the file, from its first line to its end (or a byte 0x1A), is
// UTF-8 text by the rule above. Reads it through once, line by line, and
// leaves it at its first line again. A file that cannot go back to its start
// (a pipe) is not read here and counts as Shift-JIS.
bool looksLikeUtf8Text(feelog::TextFile& file);

// One line of a UTF-8 file as Shift-JIS, cut to 255 bytes like every line
// read. A byte order mark at its start is dropped; a character that Shift-JIS
// lacks becomes "?".
std::string utf8LineToSjis(std::string_view line);

// A line of the configuration twice: as the file holds it, whole, and as
// the Shift-JIS text the keys are read from (converted when the file is
// UTF-8, cut to 255 bytes). Paths are taken from the first, since a path is
// the system's bytes; blanks and quotes, which cut a line into its fields,
// are the same bytes in both.
struct ConfigurationLine {
  std::string raw;
  std::string text;
};
ConfigurationLine readConfigurationLine(feelog::TextFile& file, bool utf8);

}  // namespace yrn
