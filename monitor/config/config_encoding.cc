#include "monitor/config/config_encoding.h"

#include "common/text.h"
#include "platform/encoding.h"

namespace yrn {

using namespace common;
using namespace feelog;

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

bool looksLikeUtf8Text(feelog::TextFile& file) {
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

ConfigurationLine readConfigurationLine(feelog::TextFile& file, bool utf8) {
  ConfigurationLine line;
  line.raw = readWholeTextLine(file);
  // A UTF-8 line is cut after its conversion, at the same byte as the
  // Shift-JIS file would be.
  line.text = utf8 ? utf8LineToSjis(line.raw) : cutText(line.raw);
  return line;
}

}  // namespace yrn
