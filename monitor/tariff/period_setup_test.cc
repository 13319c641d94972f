/*
 * Checks which start days and dates count as valid, then which period results for a given day. The
 * period tests go through PeriodRun, which captures console text, so a silent success and an
 * announced fallback can be told apart.
 */
#include "monitor/tariff/period_setup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console.h"

namespace yrn {
using namespace common;

TEST(PeriodSettingsValid, AcceptsOnlyDaysOfAMonth) {
  struct Case {
    // An int, so a failure prints it as a number; a uint8_t would stream as a character.
    int startDay;
    std::vector<std::string> startDates;
    bool want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {1, {}, true},
           {31, {}, true},
           {0, {}, false},
           {32, {}, false},
           {1, {"04/15", "12/20"}, true},
           {1, {"02/29"}, true},
           {1, {"02/30"}, false},
           {1, {"04/31"}, false},
           {1, {"13/01"}, false},
           {1, {"00/10"}, false},
           {1, {"04/00"}, false},
           {1, {"ab/cd"}, false},
           {1, {"04/15", "4x/15"}, false},
           {1, {"04/1"}, false},
       }) {
    EXPECT_EQ(periodSettingsValid(static_cast<uint8_t>(c.startDay), c.startDates),
              c.want)
        << c.startDay << " " << (c.startDates.empty() ? "" : c.startDates.back());
  }
}

namespace {

struct PeriodRun {
  // Must stay declared before console, whose initializer takes its address.
  std::string out;
  Console console = captureConsole(&out);
  Settings settings;
  MonthCalendar calendar;
  void setUp(Date today) { calendar = setUpPeriod(settings, today, console); }
};

}  // namespace

TEST(SetUpPeriod, UsesTheSettingsWhenTheyNameDates) {
  PeriodRun run;
  run.settings.startDay = 256 + 20;  // only the low 8 bits count
  // January 5 comes before day 20, so the period began in December of the previous year and ends
  // the day before the next 20th.
  run.setUp({1994, 1, 5});
  EXPECT_EQ(run.calendar.start.year, 1993);
  EXPECT_EQ(run.calendar.start.month, 12);
  EXPECT_EQ(run.calendar.start.day, 20);
  EXPECT_EQ(run.calendar.end.month, 1);
  EXPECT_EQ(run.calendar.end.day, 19);
  EXPECT_EQ(run.out, "");
}

TEST(SetUpPeriod, FallsBackToTheCalendarMonthAndSaysSo) {
  // The unary + turns each lambda into a plain function pointer, giving the list one element type.
  // 256 fails because its low 8 bits are 0; one bad date spoils the list even after a good
  // "12/20".
  for (auto setBad : {+[](Settings& s) { s.startDay = 40; },
                      +[](Settings& s) { s.startDay = 256; },
                      +[](Settings& s) { s.startDates = {"12/20", "02/31"}; }}) {
    PeriodRun run;
    setBad(run.settings);
    run.setUp({1995, 1, 10});
    EXPECT_EQ(run.calendar.start.year, 1995);
    EXPECT_EQ(run.calendar.start.month, 1);
    EXPECT_EQ(run.calendar.start.day, 1);
    EXPECT_EQ(run.calendar.end.month, 1);
    EXPECT_EQ(run.calendar.end.day, 31);
    EXPECT_EQ(run.out,
              "\r\n《 集計開始日の指定が正しくないので、毎月１日から集計します 》\r\n");
  }
}

}  // namespace yrn
