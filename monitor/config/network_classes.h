// The network classes that a rate group of YRN.CFG names by its letter, and
// the tariff of each: how a group of the class prices a call, which
// discount bands it takes the call out of or puts it into, and how its
// charges count in what the month has cost. One row a class, named in
// NetworkClass; the month sums the charges of each class apart, and the
// screens show a class by its line in kUsageLines (status_figures.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace yrn {

// The discount bands whose calls a month sums apart; their hours are those
// of the tariff (monitor/tariff/time_bands.h).
enum DiscountBand : uint8_t {
  kLateNightBand,  // 深夜割引
  kTeleJozuBand,   // ﾃﾚｼﾞｮｰｽﾞ帯: TeleJozu hours
  kTtnetBand,      // TTNet割引帯
  kDiscountBandCount
};

// A set of discount bands, a bit a band.
using DiscountBands = uint8_t;
constexpr DiscountBands bandSet(DiscountBand band) {
  return static_cast<DiscountBands>(1u << band);
}

// Every call counts in the late-night band and in TeleJozu hours unless a
// class of its network takes it out; only a class puts a call into the
// TTNet band.
constexpr DiscountBands kBandsOfEveryCall =
    bandSet(kLateNightBand) | bandSet(kTeleJozuBand);

// The classes, in the order of the rows of kNetworkClasses. A rate field
// that holds the letters of two classes names the later one.
enum NetworkClass : uint8_t {
  kClassTelephone,  // no letter
  kClassDialQ2,     // Q
  kClassOther,      // X
  kClassS,          // S
  kClassAsciiNet,   // A
  kClassTtnet,      // T
  kClassNiftyB,     // B
  kClassNiftyC,     // C
  kNetworkClassCount
};

// How the groups of a class price a call. The telephone's groups, of no
// letter, price the telephone charge in started units of 10 yen, and a
// group of unit 0 is no group.
enum class Pricing : uint8_t {
  // Started units of yenPerUnit; a unit of 0 gives no units, and the call
  // is still counted.
  Units,
  // Started minutes at the price of the start hour; the unit is not used.
  PerMinute,
};

// How the charges of a class count in what the month has cost.
enum class InTotal : uint8_t {
  Always,      // with the telephone charge, into today's or the days before
  WhenSummed,  // so, but only while *他課金の合算 sums the other charges
  PeriodOnly,  // into the period's total and the call's day, never into today's
};

struct NetworkClassTariff {
  char letter = 0;  // in a rate field, in either case; 0: no letter
  Pricing pricing = Pricing::Units;
  int32_t yenPerUnit = 10;
  // Free time a month, counted on the class's connection time: a call that
  // begins while some is left and is shorter than all of it costs nothing,
  // a longer one has the whole of it free, and a call that begins when none
  // is left is charged whole.
  int32_t freeSecondsAMonth = 0;
  // Per minute: the price, and the lower price of a call that starts in the
  // early morning, from earlyFrom to earlyTo o'clock (both included).
  int32_t pricePerMinute = 0;
  int32_t earlyPricePerMinute = 0;
  uint8_t earlyFrom = 0, earlyTo = 0;
  // A second group of the class in one network adds its charge to the
  // first's, or replaces it; either way the call counts once a group.
  bool groupsAdd = false;
  DiscountBands takesOutOf = 0;
  DiscountBands putsInto = 0;
  InTotal inTotal = InTotal::WhenSummed;
  // Charged every month once a network of the class is registered: the
  // class's sum starts from it.
  int32_t monthlyFee = 0;
  // The class whose sums this one adds to, when not its own.
  std::optional<NetworkClass> sharesSumsOf = std::nullopt;
};

inline constexpr std::array<NetworkClassTariff, kNetworkClassCount> kNetworkClasses = {{
    // No letter: the telephone charge, in started units of 10 yen (see
    // Pricing), which replaces the charge the log gave.
    {.inTotal = InTotal::Always},
    // Q: DialQ2 information charges.
    {.letter = 'Q', .inTotal = InTotal::Always},
    // X: other charges.
    {.letter = 'X'},
    // S: charges whose calls leave TeleJozu hours and count late at night.
    {.letter = 'S',
     .groupsAdd = true,
     .takesOutOf = bandSet(kTeleJozuBand),
     .putsInto = bandSet(kLateNightBand)},
    // A: ASCII-NET, 20 yen a unit beyond five free hours a month, and a
    // monthly fee of 2000 yen.
    {.letter = 'A', .yenPerUnit = 20, .freeSecondsAMonth = 18000, .monthlyFee = 2000},
    // T: TTNet, whose calls count in its own discount band only; its
    // charges are the period's, not today's.
    {.letter = 'T',
     .groupsAdd = true,
     .takesOutOf = bandSet(kLateNightBand) | bandSet(kTeleJozuBand),
     .putsInto = bandSet(kTtnetBand),
     .inTotal = InTotal::PeriodOnly},
    // B: NiftyServe at 10 yen a minute, 8 from 03:00 to 07:59.
    {.letter = 'B',
     .pricing = Pricing::PerMinute,
     .pricePerMinute = 10,
     .earlyPricePerMinute = 8,
     .earlyFrom = 3,
     .earlyTo = 7},
    // C: NiftyServe at 25 yen a minute, 20 from 03:00 to 07:59, summed with B.
    {.letter = 'C',
     .pricing = Pricing::PerMinute,
     .pricePerMinute = 25,
     .earlyPricePerMinute = 20,
     .earlyFrom = 3,
     .earlyTo = 7,
     .sharesSumsOf = kClassNiftyB},
}};

// The class whose sums a group of the class adds to.
constexpr NetworkClass sumsOf(NetworkClass networkClass) {
  return kNetworkClasses[networkClass].sharesSumsOf.value_or(networkClass);
}

}  // namespace yrn
