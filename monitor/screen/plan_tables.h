// The discount-plan tables at the foot of the status screen: for each
// selected TeleJozu course and TeleWise plan what it would discount now,
// the bill, and a month-end forecast; the subscribed one marked " * ".
#pragma once

#include <cstdint>

#include "monitor/driver/monitor.h"
#include "monitor/driver/run_state.h"

namespace yrn {
using namespace common;

// X scaled to the month end (X + X / elapsed × days left, truncated),
// rounded up to ten yen.
int32_t monthEndAmount(const Monitor& m, DateValue today, int32_t amount);

// One TeleJozu course of the table, as numbers, for the amount T in
// TeleJozu hours now and for its month-end forecast.
struct TeleJozuFigures {
  int32_t course;       // 2000, 3000, 5000, 8000
  int32_t fee;          // the monthly fee
  bool subscribed;      // marked " * "
  int32_t bonus;        // TJ割引額: the block covered beyond the fee
  bool bonusAtMaximum;  // marked "o"
  int32_t part15;       // 15％引額
  bool part15AtMaximum;
  int32_t discount;     // 割引合計: bonus + part15
  bool discountAtMaximum;
  int32_t bill;         // 請求金額
  bool feeOnly;         // marked "+": the bill is just the fee
  int32_t forecastBill;  // 月末予想
  bool forecastFeeOnly;
};

// Course 0 to 3 (2000, 3000, 5000, 8000).
TeleJozuFigures teleJozuFigures(const Monitor& m, DateValue today,
                                size_t course);

// One TeleWise plan of the table, with the figures as shown (plan 10 rounds
// its discount, bill and forecast up to ten yen).
struct TeleWiseFigures {
  int32_t plan;            // 10, 15
  int32_t fee;
  bool subscribed;         // marked " * "
  int32_t amount;          // 利用額: the charges TeleWise applies to
  int32_t amountForecast;  // 月末通予: that amount at the month end
  int32_t discount;        // TW割引額 (negative: the plan costs more)
  bool loses;              // the discount before rounding is below 0: red
  int32_t bill;            // 請求金額
  int32_t forecast;        // 月末割予: the month-end bill with the plan
  bool costsMore;          // marked: with the plan the month costs more
};

// Plan 0 or 1 (10, 15).
TeleWiseFigures teleWiseFigures(const Monitor& m, DateValue today,
                                size_t plan);

// The TeleJozu table: its total line, the column heads and one row per
// course selected in Settings.teleJozuTables, each through the pager.
void writeTeleJozuTable(Monitor& m, DateValue today);

// The TeleWise table: the column heads and one row per plan selected in
// Settings.teleWiseTables.
void writeTeleWiseTable(Monitor& m, DateValue today);

}  // namespace yrn
