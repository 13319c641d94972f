// One line of YRN.CFG, sorted by its kind and applied to the settings.
#pragma once

#include <cstdint>
#include <string_view>

#include "monitor/config/settings.h"

namespace yrn {

// What a read of the file has met so far: whether the next line is its
// first, and the lines that found their store full (kept out, reported
// once at the end of the file).
struct ConfigReading {
  bool firstLine = true;
  uint16_t droppedNetworks = 0;
  uint16_t droppedStartDates = 0;
  uint16_t droppedFeeFiles = 0;
};

// True for a line of nothing but blanks and tabs (or nothing at all).
bool isBlankLine(std::string_view line);

// Applies one line, its kind tested in this order: a key line, a comment
// (";"), an empty or blank line, the first line of the file (ignored when it
// is no key line), and otherwise a network line.
// `rawLine` is the line as the file holds it, where the paths are read.
void applyConfigurationLine(Settings& settings, std::string_view line,
                            std::string_view rawLine, ConfigReading& reading);
inline void applyConfigurationLine(Settings& settings, std::string_view line,
                                   ConfigReading& reading) {
  applyConfigurationLine(settings, line, line, reading);
}

}  // namespace yrn
