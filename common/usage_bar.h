// A share of the month's usage in percent, exactly, and the 21-column bar
// chart that the screen and the report draw for it.
#pragma once

#include <cstdint>
#include <string>

namespace common {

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

// The percentage truncated toward zero.
int64_t truncatedPercent(UsageRatio ratio);

enum BarStyle : int {
  kBarColour = 0,  // scale in colour, filled part highlighted
  kBarPlain = 1,   // filled columns as "#", no escape sequences
  kBarMono = 2,    // "#" on the colour scale, for two-level LCD screens
};

// "[", the percentage in 3 columns (its last three characters), "%]:",
// and the 21-column bar.
std::string usageBar(UsageRatio ratio, BarStyle style);

}  // namespace common
