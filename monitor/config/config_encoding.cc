#include "monitor/config/config_encoding.h"

#include "common/text.h"
#include "platform/encoding.h"

namespace yrn {

using namespace common;

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character at `at`, or 0 when none starts
// there.
size_t utf8CharLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) {
    return static_cast<unsigned char>(text[at + i]);
  };
  const size_t left = text.size() - at;
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (left < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

}  // namespace

void weighUtf8Line(std::string_view line, Utf8Evidence& evidence) {
  size_t at = 0;
  while (evidence.valid && at < line.size()) {
    const size_t length = utf8CharLength(line, at);
    if (length == 0) {
      evidence.valid = false;
    } else {
      if (length > 1) evidence.multiByte = true;
      at += length;
    }
  }
}

bool looksLikeUtf8Text(TextReader& file) {
  if (!rewindTextFile(file)) return false;
  Utf8Evidence evidence;
  // Whole lines, so that no character is cut in two at byte 255.
  while (evidence.valid && !textAtEnd(file)) {
    weighUtf8Line(readWholeTextLine(file), evidence);
  }
  return rewindTextFile(file) && evidence.valid && evidence.multiByte;
}

std::string utf8LineToSjis(std::string_view line) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    line.remove_prefix(kByteOrderMark.size());
  }
  std::string sjis;
  convertUtf8ToSjis(line, sjis);
  return cutText(sjis);
}

std::string readConfigurationLine(TextReader& file, bool utf8) {
  // A UTF-8 line is cut after its conversion, at the same byte as the
  // Shift-JIS file would be.
  return utf8 ? utf8LineToSjis(readWholeTextLine(file)) : readTextLine(file);
}

}  // namespace yrn
