// The usage-ratio lines: for each discount band and charged network the
// calls, their charges and their share of the period's usage (the total
// without the base charge) as a percentage and a 21-column bar chart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// A share in percent, held as the exact fraction numerator / denominator
// (denominator above 0), so rounding never suffers from binary fractions.
struct UsageRatio {
  int64_t numerator = 0;
  int64_t denominator = 1;
};

// amount / base × 100; 0 when the base is 0.
UsageRatio usageRatio(int64_t amount, int64_t base);

// The percentage as shown: a share just below 100 stays 99, otherwise
// rounded half away from zero.
int64_t shownPercent(UsageRatio ratio);

enum BarStyle : int {
  kBarColour = 0,  // scale in colour, filled part highlighted
  kBarPlain = 1,   // filled columns as "#", no escape sequences
  kBarMono = 2,    // "#" on the colour scale, for two-level LCD screens
};

// The style the settings ask for.
BarStyle barStyleOf(const Settings& settings);

// "[", the percentage in 3 columns (its last three characters), "%]:",
// and the 21-column bar.
std::string usageBar(UsageRatio ratio, BarStyle style);

// One ratio line through the pager: the 21-column label, the count, the
// amount and its bar against the period's usage.
void writeRatioLine(Monitor& m, std::string_view label, int32_t amount,
                    uint16_t count, BarStyle style);

// One ratio line's figures: its label, amount and count, and whether the
// screen writes it.
struct UsageLine {
  const char* label;  // 21 columns
  int32_t amount;
  uint16_t count;
  bool shown;
};

// The eight lines in screen order: late-night band, TeleJozu hours, DialQ2,
// TTNet band, TTNet, ASCII-NET, NiftyServe, other charges. The first five
// are always shown, the last three when their flags are on.
constexpr size_t kUsageLines = 8;
std::array<UsageLine, kUsageLines> usageLines(const Monitor& m);

// The share of the period's usage (the total without the base charge) as
// shown: shownPercent of amount against it.
int64_t usagePercent(const Monitor& m, int32_t amount);

// The five band and TTNet lines, then ASCII-NET, NiftyServe and the other
// charges when their flags are on.
void writeUsageRatios(Monitor& m);

}  // namespace yrn
