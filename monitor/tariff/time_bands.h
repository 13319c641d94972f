// The hours of the tariff, by the hour a call starts: the time band whose
// unit lengths price a call, and the hours of the discount bands. A call is
// priced and counted wholly by its start hour, never split at a boundary.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "monitor/config/network_classes.h"
#include "monitor/tariff/day_class.h"

namespace yrn {

// The time bands, numbered as the unit lengths of a rate group and the
// columns of the distance-band table.
enum TimeBand : uint8_t {
  kDayTime = 0,        // 昼間料金: 08:00 to 18:59 on weekdays
  kNightTime = 1,      // 夜間割引時間: 19:00 to 22:59, and the day hours of
                       // Saturdays and holidays
  kLateNightTime = 2,  // 深夜早朝割引時間: 23:00 to 07:59
};

constexpr int kDayFrom = 8;
constexpr int kNightFrom = 19;
constexpr int kLateNightFrom = 23;
// TeleJozu hours: from 22:00 to the end of the late night, and the whole of
// Saturdays, Sundays and holidays.
constexpr int kTeleJozuNightFrom = 22;

// 23:00 to 07:59; a logged hour above 23 counts as late night too.
constexpr bool inLateNight(int hour) {
  return hour >= kLateNightFrom || hour < kDayFrom;
}

constexpr TimeBand timeBandAt(int hour, DayClass day) {
  if (inLateNight(hour)) return kLateNightTime;
  if (hour >= kNightFrom || day != DayClass::Weekday) return kNightTime;
  return kDayTime;
}

// TeleJozu hours by the clock alone, the same on every day.
constexpr bool inTeleJozuNight(int hour) {
  return hour >= kTeleJozuNightFrom || hour < kDayFrom;
}

constexpr bool inTeleJozuHours(int hour, DayClass day) {
  return inTeleJozuNight(hour) || day != DayClass::Weekday;
}

// The TTNet discount holds at every hour but the weekday daytime.
constexpr bool inTtnetHours(int hour, DayClass day) {
  return timeBandAt(hour, day) != kDayTime;
}

// The discount bands whose hours hold at the hour on the day.
constexpr DiscountBands discountBandsAt(int hour, DayClass day) {
  DiscountBands bands = 0;
  if (inLateNight(hour)) bands |= bandSet(kLateNightBand);
  if (inTeleJozuHours(hour, day)) bands |= bandSet(kTeleJozuBand);
  if (inTtnetHours(hour, day)) bands |= bandSet(kTtnetBand);
  return bands;
}

// What a call's start hour on its day class gives it: the time band whose
// unit lengths price it, and the discount bands whose hours hold.
struct HourBands {
  TimeBand timeBand = kDayTime;
  DiscountBands bands = 0;
};

// HourBands by day class and hour, worked out once from the rules above,
// for every hour a log's two digits or a byte can give: the rules count an
// hour above 23 as late night, as 23 is.
inline constexpr std::array<std::array<HourBands, 256>, 3> kHourBands = [] {
  std::array<std::array<HourBands, 256>, 3> table{};
  for (size_t day = 0; day < table.size(); ++day) {
    for (int hour = 0; hour < 256; ++hour) {
      const DayClass dayClass = static_cast<DayClass>(day);
      table[day][static_cast<size_t>(hour)] = {timeBandAt(hour, dayClass),
                                               discountBandsAt(hour, dayClass)};
    }
  }
  return table;
}();

// The time band and the discount bands of a call that starts at the hour.
constexpr HourBands hourBandsAt(uint8_t hour, DayClass day) {
  return kHourBands[static_cast<size_t>(day)][hour];
}

}  // namespace yrn
