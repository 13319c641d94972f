#include "common/month_name.h"

namespace common {

namespace {

char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

uint8_t monthFromName(std::string_view name) {
  static constexpr char kMonthNames[12][4] = {"JAN", "FEB", "MAR", "APR",
                                              "MAY", "JUN", "JUL", "AUG",
                                              "SEP", "OCT", "NOV", "DEC"};
  // Only ASCII letters are raised: a byte of a double-byte character is
  // never one of the names' letters, so such a name matches none.
  if (name.size() < 3) return 0;
  const char a = upperAscii(name[0]), b = upperAscii(name[1]),
             c = upperAscii(name[2]);
  for (int i = 0; i < 12; ++i) {
    if (a == kMonthNames[i][0] && b == kMonthNames[i][1] &&
        c == kMonthNames[i][2]) {
      return static_cast<uint8_t>(i + 1);
    }
  }
  return 0;
}

}  // namespace common
