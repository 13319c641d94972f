// The keys of YRN.CFG and the rule by which each sets its setting.
#pragma once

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
bool applyKeyLine(Settings& settings, std::string_view line, std::string_view rawLine,
                  ConfigReading& reading);
inline bool applyKeyLine(Settings& settings, std::string_view line, ConfigReading& reading) {
  return applyKeyLine(settings, line, line, reading);
}

}  // namespace yrn
