/*
 * Turns lines of Shift-JIS text with marked UTF-8 names into bytes for an output, and counts the
 * columns they take. displayPath puts the marks on; outputText and advanceColumns both find them
 * again through markedNameAt, so they agree on what is a name and what is a stray byte.
 */
#include "platform/output_text.h"

#include <algorithm>

#include "platform/encoding.h"

namespace common {

namespace {


// A marked name at `at` (which holds the open mark): its bytes, and the
// position after its close mark. False when the marks enclose no UTF-8 name.
bool markedNameAt(std::string_view text, size_t at, std::string_view& name,
                  size_t& after) {
  const size_t close = text.find(kNameClose, at + 1);
  if (close == std::string_view::npos) return false;
  name = text.substr(at + 1, close - at - 1);
  // `name` and `after` are set even when the check below fails, so they mean something to the
  // caller only on true.
  after = close + 1;
  return isMultiByteUtf8(name);
}

std::string sjisName(std::string_view utf8Name) {
  std::string sjis;
  convertUtf8ToSjis(utf8Name, sjis);
  return sjis;
}

}  // namespace

std::string displayPath(std::string_view path) {
  if (!isMultiByteUtf8(path)) return std::string(path);
  std::string shown;
  shown.reserve(path.size() + 2);
  shown += kNameOpen;
  shown += path;
  shown += kNameClose;
  return shown;
}

std::string outputText(std::string_view text, ConsoleEncoding encoding,
                       bool padAmbiguous) {
  const auto plain = [&](std::string_view sjis) {
    if (encoding == ConsoleEncoding::ShiftJis) return std::string(sjis);
    return padAmbiguous ? sjisToUtf8Padded(sjis) : sjisToUtf8(sjis);
  };
  std::string out;
  size_t from = 0;  // start of the text not yet given out
  for (size_t at = text.find(kNameOpen); at != std::string_view::npos;
       at = text.find(kNameOpen, at + 1)) {
    std::string_view name;
    size_t after = 0;
    // `from` stays put here, so a stray mark goes out with the plain text around it.
    if (!markedNameAt(text, at, name, after)) continue;
    out += plain(text.substr(from, at - from));
    out += encoding == ConsoleEncoding::ShiftJis ? sjisName(name) : std::string(name);
    from = after;
    // Leaves `at` on the close mark, as the loop searches from at + 1. With the open mark at 3 and
    // a name of four bytes, the close mark is at 8, `after` is 9 and the search resumes at 9.
    at = after - 1;
  }
  out += plain(text.substr(from));
  return out;
}

size_t advanceColumns(std::string_view text, size_t& column) {
  size_t widest = column;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\x1B') {
      // ESC [ parameters, then one final byte from 0x40 to 0x7E.
      if (at + 1 < text.size() && text[at + 1] == '[') ++at;
      while (at + 1 < text.size() &&
             !(text[at + 1] >= 0x40 && text[at + 1] <= 0x7E)) {
        ++at;
      }
      // Steps onto the final byte, which the loop's own ++at then passes; a sequence cut off by
      // the end of the text just ends the loop.
      ++at;
      continue;
    }
    if (c == '\a') continue;
    if (c == '\b') {
      if (column > 0) --column;
      continue;
    }
    if (c == '\r' || c == '\n') {
      column = 0;
      continue;
    }
    std::string_view name;
    size_t after = 0;
    if (c == kNameOpen && markedNameAt(text, at, name, after)) {
      // Counted by its Shift-JIS bytes: "ログ/" takes 2 + 2 + 1 = 5 columns, though it has 7 bytes
      // in UTF-8.
      column += sjisName(name).size();
      at = after - 1;
    } else {
      ++column;
    }
    widest = std::max(widest, column);
  }
  return widest;
}

}  // namespace common
