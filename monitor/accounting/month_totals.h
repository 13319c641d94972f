// The counts and sums of the accounting pass, the month total and the
// spending limits. Amounts are yen; counts are 16-bit.
#pragma once

#include <array>
#include <cstdint>

#include "monitor/config/settings.h"

namespace yrn {

struct MonthTotals {
  uint16_t accessCount = 0;
  int32_t beforeToday = 0;  // base charge added by finishTotals
  int32_t today = 0;
  int32_t total = 0;
  int32_t todayLimit = 0;
  int32_t tomorrowLimit = 0;
  int32_t lateNightAmount = 0;
  uint16_t lateNightCount = 0;
  int32_t teleJozuBandAmount = 0;
  uint16_t teleJozuBandCount = 0;
  int32_t ttnetBandAmount = 0;
  uint16_t ttnetBandCount = 0;
  int32_t teleWiseAmount = 0;
  uint16_t teleWiseCount = 0;
  int32_t dialQ2Amount = 0;
  uint16_t dialQ2Count = 0;
  int32_t otherCharge = 0;
  uint16_t otherCount = 0;
  int32_t sCharge = 0;
  int32_t asciiNetCharge = 0;  // from the ASCII-NET fee once it is registered
  uint16_t asciiNetCount = 0;
  int32_t asciiNetSeconds = 0;
  int32_t niftyCharge = 0;
  uint16_t niftyCount = 0;
  int32_t ttnetCharge = 0;
  uint16_t ttnetCount = 0;
  int32_t ttnetSeconds = 0;
  uint16_t badLineCount = 0;  // lines that matched no format
  // The charges counted on each day of the period, by day offset from its
  // first day (a period spans parts of two months at most).
  std::array<int32_t, 62> dayAmounts{};
  std::array<uint16_t, 62> dayCalls{};  // the calls counted, in the same slots
};

// The totals every count of a month starts from: all zero but the
// ASCII-NET sum, which starts from its monthly fee once it is registered.
MonthTotals startTotals(const Settings& settings);

}  // namespace yrn
