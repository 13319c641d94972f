// One line of YRN.CFG, sorted by its kind and applied to the settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/config/settings.h"

namespace yrn {

// A line read other than its author likely meant, and what was done with
// it, for one line on standard error.
struct ConfigWarning {
  int line = 0;  // from 1
  std::string text;
};

// What a read of the file has met so far: whether the next line is its
// first, the lines that found their store full (kept out, reported once at
// the end of the file), the lines read other than meant, and where the keys
// that take one path were given.
struct ConfigReading {
  bool firstLine = true;
  int lineNumber = 0;  // of the line being read, from 1
  uint16_t droppedNetworks = 0;
  uint16_t droppedStartDates = 0;
  uint16_t droppedFeeFiles = 0;
  std::vector<ConfigWarning> warnings;
  int dividerLine = 0;    // the line of the *Parvox taken, or 0
  int reportDirLine = 0;  // of *集計結果
  int splitDirLine = 0;   // of *分割FILE
};

// Notes a warning about the line being read.
void warnAboutLine(ConfigReading& reading, std::string text);

// True for a line of nothing but blanks and tabs (or nothing at all).
bool isBlankLine(std::string_view line);

// Applies one line, its kind tested in this order: a key line, a comment
// (";"), an empty or blank line, the first line of the file (ignored when it
// is no key line), and otherwise a network line.
// `rawLine` is the line as the file holds it, where the paths are read.
// A line read other than its author likely meant gets a warning: a network
// line named like a key ("*..."), with the nearest key when one is close,
// and what the key lines say of their values.
void applyConfigurationLine(Settings& settings, std::string_view line,
                            std::string_view rawLine, ConfigReading& reading);
inline void applyConfigurationLine(Settings& settings, std::string_view line,
                                   ConfigReading& reading) {
  applyConfigurationLine(settings, line, line, reading);
}

}  // namespace yrn
