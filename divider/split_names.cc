#include "divider/split_names.h"

#include <cstdint>

#include "common/display.h"
#include "common/path.h"
#include "common/text.h"
#include "platform/encoding.h"

namespace sab_len {

using namespace common;

namespace {

// Where the month stands: after a four-digit year in an eight-digit cut-off,
// else after a two-digit one.
size_t monthColumn(std::string_view cutOff) { return cutOff.size() == 8 ? 5 : 3; }

// A UTF-8 name cut to at most `bytes` bytes between its characters, so that
// the split file's name on the disk stays UTF-8; any other name as it is.
std::string_view cutBetweenCharacters(std::string_view name, size_t bytes) {
  if (name.size() <= bytes || !isMultiByteUtf8(name)) return name;
  size_t end = 0;
  while (end + utf8CharLength(name, end) <= bytes) end += utf8CharLength(name, end);
  return name.substr(0, end);
}

}  // namespace

std::string makeSplitName(std::string_view inputLog, std::string_view cutOff) {
  size_t m = monthColumn(cutOff);
  std::string_view monthText = columns(cutOff, m, m + 1);
  std::string month = monthText == "01"
                          ? std::string("12")
                          : decimalText(static_cast<uint8_t>(textToNumber(monthText) - 1));

  const std::string base = nameOf(inputLog);
  std::string_view namePart =
      cutBetweenCharacters(std::string_view(base).substr(0, base.find('.')), 8);
  return leftFit(namePart, 8) + "." + rightFitWith(month, '0', 3);
}

std::string splitFileName(std::string_view splitName) { return removeBlanks(splitName); }

bool isSplitFileName(std::string_view name, std::string_view inputLog) {
  std::string stem = splitFileName(makeSplitName(inputLog, ""));
  stem.resize(stem.size() - 3);  // NAME. and then the month
  return name.size() == stem.size() + 3 && name.substr(0, stem.size()) == stem &&
         digitsOnly(name.substr(stem.size())).size() == 3;
}

std::string makeArchiveName(std::string_view cutOff) {
  size_t m = monthColumn(cutOff);
  std::string_view monthText = columns(cutOff, m, m + 1);
  std::string yy;
  if (cutOff.size() == 8) {
    int32_t year = textToNumber(columns(cutOff, 1, 4));
    if (monthText == "01") year = year > 0 ? year - 1 : 99;
    yy = rightFitWith(decimalText(year), '0', 2);
  } else {
    yy = std::string(columns(cutOff, 1, 2));
    if (monthText == "01") {
      uint8_t y = static_cast<uint8_t>(textToNumber(yy));
      yy = y == 0 ? std::string("99") : rightFitWith(decimalText(y - 1), '0', 2);
    }
  }
  return "SABLEN" + yy.substr(0, 2) + ".LZH";
}

std::string removeBlanks(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (c != ' ') s += c;
  }
  return s;
}

}  // namespace sab_len
