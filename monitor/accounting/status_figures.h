// The figures of the month's status, worked out once from the settings, the
// totals of the pass, the period and today: the status screen, --json,
// --chart and the monthly report all show these.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>

#include "common/date.h"
#include "common/usage_bar.h"
#include "monitor/accounting/month_totals.h"
#include "monitor/config/network_classes.h"
#include "monitor/config/settings.h"
#include "monitor/tariff/callable_time.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// When the status screen writes a usage line (the report writes them all).
enum class ShownWhen : uint8_t {
  Always,
  Registered,         // a network of its class is registered
  OtherChargesShown,  // *その他の課金 asks for the other charges
};

// The usage lines of the status screen, the monthly report and --json: what
// a line sums, a discount band or else the sums of a network class, when
// the screen writes it, and its names.
struct UsageLineRow {
  std::optional<DiscountBand> band = std::nullopt;
  NetworkClass networkClass = kClassTelephone;
  ShownWhen shown = ShownWhen::Always;
  const char* screenLabel = "";  // 21 columns
  const char* reportLabel = "";  // 20 columns
  const char* jsonName = "";
  bool reportsTime = false;  // the report shows the connection time, not a bar
};

// In the order of the screens.
inline constexpr UsageLineRow kUsageLines[] = {
    {.band = kLateNightBand,
     .screenLabel = "　深夜割引の利用率  :",
     .reportLabel = "　深夜割引の利用率 :",
     .jsonName = "late_night_band"},
    {.band = kTeleJozuBand,
     .screenLabel = " ﾃﾚｼﾞｮｰｽﾞ帯の利用率 :",
     .reportLabel = " ﾃﾚｼﾞｮｰｽﾞ帯の利用率:",
     .jsonName = "telejozu_hours"},
    {.networkClass = kClassDialQ2,
     .screenLabel = " ﾀﾞｲﾔﾙＱ２ の利用率 :",
     .reportLabel = " ﾀﾞｲﾔﾙＱ２ の利用率:",
     .jsonName = "dialq2"},
    {.band = kTtnetBand,
     .screenLabel = " TTNet割引帯の利用率:",
     .reportLabel = "TTNet割引帯の利用率:",
     .jsonName = "ttnet_band"},
    {.networkClass = kClassTtnet,
     .screenLabel = " ＴＴＮｅｔ の利用率:",
     .reportLabel = "ＴＴＮｅｔ の利用率:",
     .jsonName = "ttnet",
     .reportsTime = true},
    {.networkClass = kClassAsciiNet,
     .shown = ShownWhen::Registered,
     .screenLabel = " ASCII-NET の利用率 :",
     .reportLabel = " ASCII-NET の利用率:",
     .jsonName = "ascii_net",
     .reportsTime = true},
    {.networkClass = kClassNiftyB,
     .shown = ShownWhen::Registered,
     .screenLabel = " NiftyServeの利用率 :",
     .reportLabel = " NiftyServeの利用率:",
     .jsonName = "nifty_serve"},
    {.networkClass = kClassOther,
     .shown = ShownWhen::OtherChargesShown,
     .screenLabel = " その他課金の利用率 :",
     .reportLabel = " その他課金の利用率:",
     .jsonName = "other_charges"},
};
constexpr size_t kUsageLineCount = std::size(kUsageLines);

// One usage line's figures: its calls and charges against the usage (the
// total without the base charge), and whether the screen writes it.
struct UsageLine {
  int32_t amount = 0;
  uint16_t count = 0;
  int32_t seconds = 0;  // a class's connection time; 0 for a band
  common::UsageRatio ratio;
  int64_t percent = 0;  // as shown
  bool shown = false;
};

// One TeleJozu course for the amount T in TeleJozu hours now and for its
// month-end forecast.
struct TeleJozuFigures {
  int32_t course = 0;       // 2000, 3000, 5000, 8000
  int32_t fee = 0;          // the monthly fee
  bool subscribed = false;  // marked " * "
  int32_t bonus = 0;        // TJ割引額: the block covered beyond the fee
  bool bonusAtMaximum = false;  // marked "o"
  int32_t part15 = 0;           // 15％引額
  bool part15AtMaximum = false;
  int32_t discount = 0;  // 割引合計: bonus + part15
  bool discountAtMaximum = false;
  int32_t bill = 0;       // 請求金額
  bool feeOnly = false;   // marked "+": the bill is just the fee
  int32_t forecastBill = 0;  // 月末予想
  bool forecastFeeOnly = false;
};

// One TeleWise plan, with the figures as the screen shows them (plan 10
// rounds its discount, bill and forecast up to ten yen) and as computed.
struct TeleWiseFigures {
  int32_t plan = 0;  // 10, 15
  int32_t fee = 0;
  bool subscribed = false;   // marked " * "
  int32_t amount = 0;        // 利用額: the charges TeleWise applies to
  int32_t amountForecast = 0;  // 月末通予: that amount at the month end
  int32_t discount = 0;      // TW割引額 as shown (negative: the plan costs more)
  bool loses = false;        // the discount before rounding is below 0
  int32_t bill = 0;          // 請求金額 as shown
  int32_t forecast = 0;      // 月末割予: the month-end bill with the plan
  bool costsMore = false;    // with the plan the month costs more
  int32_t exactDiscount = 0;  // the discount and the bill, not rounded
  int32_t exactBill = 0;
};

struct StatusFigures {
  MonthCalendar period;
  common::Date today;
  int32_t daysElapsed = 1;  // up to and including today
  uint16_t daysLeft = 0;    // after today
  int32_t tax = 0;          // of the total
  int32_t totalWithTax = 0;
  bool overBudget = false;       // the total with tax reaches the budget
  int32_t overBudgetAmount = 0;  // by how much; 0 below the budget
  // The total and its tax as they would be with the subscribed plans.
  int32_t teleJozuTotal = 0, teleJozuTax = 0;
  int32_t teleWiseTotal = 0, teleWiseTax = 0;
  int32_t forecast = 0;  // the month end with tax, up to ten yen
  int32_t todayWithTax = 0;
  int32_t remainingToday = 0;  // today's limit less today's usage, down to ten yen, never below 0
  int64_t usageBase = 0;       // the total without the base charge
  std::array<UsageLine, kUsageLineCount> usage;  // in the order of kUsageLines
  int32_t teleJozuBandForecast = 0;  // the TeleJozu-hour charges at the month end
  std::array<TeleJozuFigures, 4> teleJozu;  // courses 2000, 3000, 5000, 8000
  std::array<TeleWiseFigures, 2> teleWise;  // plans 10, 15
};

StatusFigures statusFigures(const Settings& settings, const MonthTotals& totals,
                            const MonthCalendar& period, common::Date today);

// The total with tax `daysAhead` days after today at the period's pace so
// far: the usage beyond the base charge over the days elapsed, carried on
// (the base charge counted once), rounded up to ten yen; 0 while the total
// is 0. The month-end forecast is this at the period's last day.
int32_t projectedTotal(const Settings& settings, const MonthTotals& totals,
                       const StatusFigures& figures, int64_t daysAhead);

// What the status screen, --json and --chart show: the settings, the totals
// of the pass, their figures and the callable time, read and never changed.
struct StatusView {
  const Settings& settings;
  const MonthTotals& totals;
  const StatusFigures& figures;
  const CallableTime& callable;
};

// Up to the next multiple of ten yen: v div 10 × 10 + 10 unless v mod 10
// is 0 (div truncating toward zero).
int32_t roundUpToTen(int64_t v);

}  // namespace yrn
