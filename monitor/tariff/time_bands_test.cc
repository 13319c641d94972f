#include "monitor/tariff/time_bands.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace yrn {

// Each hour of a weekday, a Saturday and a holiday: the time band that
// prices a call, and the discount bands whose hours hold.
TEST(TimeBands, GoByTheStartHourAndTheDayClass) {
  struct Case {
    int hour;
    DayClass day;
    TimeBand band;
    bool lateNight, teleJozu, ttnet;
  };
  constexpr DayClass kWeekday = DayClass::Weekday, kSaturday = DayClass::Saturday,
                     kHoliday = DayClass::Holiday;
  for (const Case& c : std::initializer_list<Case>{
           {8, kWeekday, kDayTime, false, false, false},
           {18, kWeekday, kDayTime, false, false, false},
           {19, kWeekday, kNightTime, false, false, true},
           {21, kWeekday, kNightTime, false, false, true},
           {22, kWeekday, kNightTime, false, true, true},
           {23, kWeekday, kLateNightTime, true, true, true},
           {0, kWeekday, kLateNightTime, true, true, true},
           {7, kWeekday, kLateNightTime, true, true, true},
           {24, kWeekday, kLateNightTime, true, true, true},  // a logged hour past 23
           {99, kWeekday, kLateNightTime, true, true, true},
           {8, kSaturday, kNightTime, false, true, true},
           {18, kSaturday, kNightTime, false, true, true},
           {20, kSaturday, kNightTime, false, true, true},
           {7, kSaturday, kLateNightTime, true, true, true},
           {12, kHoliday, kNightTime, false, true, true},
           {23, kHoliday, kLateNightTime, true, true, true},
       }) {
    EXPECT_EQ(timeBandAt(c.hour, c.day), c.band) << c.hour << " " << int(c.day);
    EXPECT_EQ(inLateNight(c.hour), c.lateNight) << c.hour << " " << int(c.day);
    EXPECT_EQ(inTeleJozuHours(c.hour, c.day), c.teleJozu) << c.hour << " " << int(c.day);
    EXPECT_EQ(inTtnetHours(c.hour, c.day), c.ttnet) << c.hour << " " << int(c.day);
  }
}

// The table a count looks the start hour up in says what the rules say,
// for every hour a log can give.
TEST(TimeBands, HourBandsAtIsTheRulesOfTheHour) {
  for (DayClass day : {DayClass::Weekday, DayClass::Saturday, DayClass::Holiday}) {
    for (unsigned hour = 0; hour < 256; ++hour) {
      const HourBands got = hourBandsAt(static_cast<uint8_t>(hour), day);
      EXPECT_EQ(got.timeBand, timeBandAt(static_cast<int>(hour), day)) << hour;
      EXPECT_EQ(got.bands, discountBandsAt(static_cast<int>(hour), day)) << hour;
    }
  }
}

}  // namespace yrn
