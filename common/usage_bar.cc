#include "common/usage_bar.h"

#include "common/sgr.h"

namespace common {

namespace {

constexpr int kBarColumns = 21;

// Column 2k marks 10k %: "+" at 0, 50 and 100 %, "･" between; odd
// columns are blank.
std::string scale(int from) {
  std::string text;
  for (int c = from; c < kBarColumns; ++c) {
    if (c % 2 != 0) {
      text += ' ';
    } else {
      text += (c == 0 || c == 10 || c == 20) ? "+" : "･";
    }
  }
  return text;
}

// Leading columns filled for a share of m percent (at most 100): columns
// 0 and 1 from 1 %, then one more column at every 10k and 10k + 1.
int filledColumns(int64_t m) {
  if (m > 100) m = 100;
  if (m <= 0) return 0;
  int filled = 2;
  for (int k = 1; k <= 10; ++k) {
    if (m >= 10 * k) ++filled;
    if (k <= 9 && m >= 10 * k + 1) ++filled;
  }
  return filled;
}

}  // namespace

UsageRatio usageRatio(int64_t amount, int64_t base) {
  if (base == 0) return {};
  if (base < 0) return {-amount * 100, -base};
  return {amount * 100, base};
}

int64_t shownPercent(UsageRatio r) {
  const int64_t num = r.numerator;
  const int64_t den = r.denominator;
  if (num > 99 * den && num < 100 * den) return 99;
  if (num >= 0) return (2 * num + den) / (2 * den);
  return -((-2 * num + den) / (2 * den));
}

int64_t truncatedPercent(UsageRatio r) { return r.numerator / r.denominator; }

std::string usageBar(UsageRatio ratio, BarStyle style) {
  const int64_t percent = shownPercent(ratio);
  const std::string digits = "   " + std::to_string(percent);
  std::string text = "[" + digits.substr(digits.size() - 3) + "%]:";

  const int filled = filledColumns(percent);
  if (style == kBarPlain) {
    return text + std::string(filled, '#') + scale(filled);
  }
  if (filled > 0) {
    text += kSgrBarFilled;
    text += style == kBarMono ? std::string(filled, '#')
                              : scale(0).substr(0, filled);
  }
  if (filled < kBarColumns) {
    text += kSgrBarEmpty;
    text += scale(filled);
  }
  return text + kSgrReset;
}

}  // namespace common
