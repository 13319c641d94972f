/*
 * Brings raw log bytes into a form the tables can show. A text is first put into one encoding,
 * judged by whether isMultiByteUtf8 accepts its bytes, and only then are its control bytes
 * replaced. Column fitting works on the Shift-JIS form, where bytes and columns count the same.
 * The CSV helpers quote field by field and leave the encoding to the caller.
 */
#include "monitor/explain/explain_text.h"

#include "common/display.h"
#include "common/text.h"
#include "platform/encoding.h"

namespace yrn {

namespace {

// The parameter is unsigned so that bytes from 0x80 up, which occur in Japanese characters, do not
// compare as less than 0x20.
bool isControl(unsigned char b) { return (b < 0x20 && b != '\t') || b == 0x7F; }

// No control byte is the second byte of a Shift-JIS or a UTF-8 character,
// so each can be replaced on its own.
std::string withoutControls(std::string text) {
  for (char& c : text) {
    if (isControl(static_cast<unsigned char>(c))) c = '?';
  }
  return text;
}

}  // namespace

std::string logTextSjis(std::string_view text) {
  std::string sjis;
  if (common::isMultiByteUtf8(text)) {
    common::convertUtf8ToSjis(text, sjis);
  } else {
    sjis.assign(text);
  }
  return withoutControls(std::move(sjis));
}

std::string logTextUtf8(std::string_view text, bool plain) {
  std::string utf8 =
      common::isMultiByteUtf8(text) ? std::string(text) : common::sjisToUtf8(text);
  return plain ? withoutControls(std::move(utf8)) : utf8;
}

std::string_view cutColumns(std::string_view sjis, size_t width) {
  size_t end = 0;
  while (end < sjis.size()) {
    // A lead byte takes its second byte along. For "a" and a two-byte character in width 2, next
    // becomes 3 and the cut stays after "a"; a lead byte that ends the text is left out too.
    const size_t next =
        common::isShiftJisLeadByte(static_cast<unsigned char>(sjis[end])) ? end + 2 : end + 1;
    if (next > width || next > sjis.size()) break;
    end = next;
  }
  return sjis.substr(0, end);
}

std::string fitColumns(std::string_view sjis, size_t width) {
  std::string fitted(cutColumns(sjis, width));
  // The cut is never longer than width, so this subtraction cannot wrap.
  fitted.append(width - fitted.size(), ' ');
  return fitted;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string csvRow(std::initializer_list<std::string> fields) {
  std::string row;
  for (const std::string& field : fields) {
    if (!row.empty()) row += ',';
    row += csvField(field);
  }
  return row + "\n";
}

std::string isoDate(common::Date d) {
  std::string year = common::decimalText(d.year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + "-" + common::twoDigits(d.month) + "-" + common::twoDigits(d.day);
}

}  // namespace yrn
