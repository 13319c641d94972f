#include "monitor/config/config_line.h"

#include "monitor/config/config_keys.h"
#include "monitor/config/network_line.h"

namespace yrn {

bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

void applyConfigurationLine(Settings& settings, std::string_view line,
                            std::string_view rawLine, ConfigReading& reading) {
  const bool first = reading.firstLine;
  reading.firstLine = false;
  if (applyKeyLine(settings, line, rawLine, reading)) return;
  if (!line.empty() && line[0] == ';') return;
  // A blank line would otherwise register a network of empty name, which
  // stands at the start of every service name and would price every call.
  if (isBlankLine(line)) return;
  // Old files carry a title in their first line.
  if (first) return;
  applyNetworkLine(settings, line, reading);
}

}  // namespace yrn
