#include "common/month_name.h"

#include <string>

#include "common/text.h"

uint8_t monthFromName(std::string_view name) {
  static const char* const kMonthNames[12] = {"JAN", "FEB", "MAR", "APR",
                                              "MAY", "JUN", "JUL", "AUG",
                                              "SEP", "OCT", "NOV", "DEC"};
  std::string upper = toUpperSjis(name.substr(0, 3));
  for (int i = 0; i < 12; ++i) {
    if (upper == kMonthNames[i]) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}
