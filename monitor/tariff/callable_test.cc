#include "monitor/tariff/callable.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace yrn {
using namespace common;

namespace {

// Band b costs 10 yen per (b + 1) × 100, × 200, × 300 tenths by day, night
// and late night; the first band by day is 1800 tenths.
Settings configuredSettings() {
  Settings s;
  for (int b = 0; b < 10; ++b) {
    for (int t = 0; t < 3; ++t) {
      s.bandUnitTenths[b][t] = static_cast<uint16_t>((b + 1) * 100 * (t + 1));
    }
  }
  s.bandUnitTenths[0][0] = 1800;
  s.extraHolidays = "03/21;";
  return s;
}

std::string classText(const CallableTime& c) {
  return {c.dayClass, c.timeBand, c.teleJozuHours};
}

}  // namespace

TEST(ComputeCallableTime, TakesTheClassOfTheMoment) {
  struct Case {
    Date today;
    int hour;
    const char* wantClass;
    int wantColumn;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{1994, 3, 16}, 10, "000", 0},  // weekday daytime
           {{1994, 3, 16}, 20, "010", 1},
           {{1994, 3, 16}, 22, "011", 1},
           {{1994, 3, 16}, 23, "021", 2},
           {{1994, 3, 16}, 7, "021", 2},
           {{1994, 3, 20}, 10, "101", 1},  // Sunday: day hours at the night tariff
           {{1994, 3, 19}, 20, "111", 1},  // Saturday evening, as on a weekday
           {{1994, 3, 19}, 2, "121", 2},
           {{1994, 3, 21}, 10, "101", 1},  // holiday from the list
       }) {
    const Settings s = configuredSettings();
    CallableTime callable;
    computeCallableTime(s, callable, 397, c.today, c.hour);
    EXPECT_EQ(classText(callable), c.wantClass) << c.today.day << " " << c.hour;
    for (int b = 0; b < 10; ++b) {
      EXPECT_EQ(callable.seconds[b], 39 * s.bandUnitTenths[b][c.wantColumn] / 10)
          << c.today.day << " " << c.hour << " band " << b + 1;
    }
  }
}

TEST(ComputeCallableTime, BuysSecondsWithWholeTenYenUnits) {
  struct Case {
    int32_t amount;
    int32_t wantFirstBand;
  };
  for (const Case& c : std::initializer_list<Case>{
           {397, 7020}, {400, 7200}, {10, 180}, {9, 0}, {0, 0}, {-50, 0}}) {
    CallableTime callable;
    computeCallableTime(configuredSettings(), callable, c.amount, {1994, 3, 16}, 10);
    EXPECT_EQ(callable.seconds[0], c.wantFirstBand) << c.amount;
    if (c.amount < 10) {
      for (int32_t seconds : callable.seconds) EXPECT_EQ(seconds, 0) << c.amount;
    }
  }
}

TEST(ComputeCallableTime, LeavesEverythingWithoutATable) {
  Settings s;  // the band table was never configured
  CallableTime callable;
  callable.seconds[0] = 5;
  computeCallableTime(s, callable, 397, {1994, 3, 20}, 10);
  EXPECT_EQ(classText(callable), "000");
  EXPECT_EQ(callable.seconds[0], 5);
}

}  // namespace yrn
