// The keys of YRN.CFG and the rule by which each sets its setting.
#pragma once

#include <string>
#include <string_view>

#include "monitor/config/config_line.h"
#include "monitor/config/settings.h"

namespace yrn {

// When the line begins with a key (compared byte for byte, case and width
// as the key is written), applies the key's value to the settings and gives
// true. The value is the third field (the second is any separator word);
// the distance-band keys take fields 2, 3 and 4. The paths of *入力ﾌｧｲﾙ,
// *集計結果 and *分割FILE and the divider command of *Parvox are taken from
// `rawLine`, the line as the file holds it, before any conversion.
//
// A key written in full-width katakana or letters is the same key. A line
// that gives its key no value it can take (no number for a number, nothing
// for a word) is read as a hand may have meant it, when that gives one:
// "=" or ":" right after the key as the separator word, full-width blanks
// as blanks, a number's thousands commas and a trailing 円 dropped, a lone
// "=" before the three numbers of a band key skipped. Such a reading, and
// a value that is still no number or lies out of range, a plan that is
// none, or a second path for a key that takes one, get a warning.
bool applyKeyLine(Settings& settings, std::string_view line, std::string_view rawLine,
                  ConfigReading& reading);
inline bool applyKeyLine(Settings& settings, std::string_view line, ConfigReading& reading) {
  return applyKeyLine(settings, line, line, reading);
}

// The key spelt nearest to the word, when one is near enough to be likely
// meant (a letter or two of it mistyped, or its case); else empty.
std::string nearestKey(std::string_view word);

}  // namespace yrn
