// The counts and sums of the accounting pass, the month total and the
// spending limits. Amounts are yen; counts are 16-bit.
#pragma once

#include <array>
#include <cstdint>

#include "monitor/config/network_classes.h"
#include "monitor/config/settings.h"
#include "monitor/tariff/call_charge.h"

namespace yrn {

// What the calls of a discount band came to: their telephone charges.
struct BandSums {
  int32_t amount = 0;
  uint16_t count = 0;
};

struct MonthTotals {
  uint16_t accessCount = 0;
  int32_t beforeToday = 0;  // base charge added by finishTotals
  int32_t today = 0;
  int32_t total = 0;
  int32_t todayLimit = 0;
  int32_t tomorrowLimit = 0;
  // By DiscountBand: lateNightAmount and lateNightCount, teleJozuBandAmount
  // and teleJozuBandCount, ttnetBandAmount and ttnetBandCount.
  std::array<BandSums, kDiscountBandCount> bands{};
  int32_t teleWiseAmount = 0;
  uint16_t teleWiseCount = 0;
  // By NetworkClass, the telephone's left empty (its charges are today's and
  // the days' before): dialQ2Amount and dialQ2Count, otherCharge and
  // otherCount, sCharge, asciiNetCharge (from the ASCII-NET fee once it is
  // registered), asciiNetCount and asciiNetSeconds, niftyCharge and
  // niftyCount (classes B and C), ttnetCharge, ttnetCount and ttnetSeconds.
  ClassTotals classes{};
  uint16_t badLineCount = 0;  // lines that matched no format
  // The charges counted on each day of the period, by day offset from its
  // first day (a period spans parts of two months at most).
  std::array<int32_t, 62> dayAmounts{};
  std::array<uint16_t, 62> dayCalls{};  // the calls counted, in the same slots

  // The charges in TeleJozu hours, the base of the TeleJozu discount.
  int32_t teleJozuBandAmount() const { return bands[kTeleJozuBand].amount; }
};

// The totals every count of a month starts from: all zero but the sums of
// the registered classes with a monthly fee, which start from it.
MonthTotals startTotals(const Settings& settings);

}  // namespace yrn
