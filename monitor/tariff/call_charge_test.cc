#include "monitor/tariff/call_charge.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "monitor/tariff/calendar.h"

namespace yrn {

using namespace common;

namespace {

struct Group {
  uint16_t day, night, late;
  uint16_t classCode = kClassTelephone;
};

NetworkEntry network(const std::string& name, std::initializer_list<Group> groups) {
  NetworkEntry entry;
  entry.name = name;
  size_t i = 0;
  for (const Group& g : groups) {
    entry.groups[i].unitTenths = {g.day, g.night, g.late};
    entry.groups[i].classCode = g.classCode;
    ++i;
  }
  return entry;
}

struct Call {
  std::string service = "NET";
  int year = 1994, month = 3, day = 16;  // a Wednesday
  int hour = 10;
  int seconds = 0;
  int32_t loggedCharge = 0;
  uint8_t format = kAccessLog;
};

// What pricing a call gives: whether a network was found for it, and the
// charges by that network.
struct Priced : CallCharges {
  bool registered = false;
};

// The charges of one call, on the day class of its date; ASCII-NET's month
// so far at `asciiNetSeconds`.
Priced price(const Settings& settings, const Call& c, int32_t asciiNetSeconds = 0) {
  CallRecord r;
  r.serviceName = c.service;
  r.date = {static_cast<uint16_t>(c.year), static_cast<uint8_t>(c.month),
            static_cast<uint8_t>(c.day)};
  r.startHour = static_cast<uint8_t>(c.hour);
  r.durationHours = static_cast<uint8_t>(c.seconds / 3600);
  r.durationMinutes = static_cast<uint8_t>(c.seconds / 60 % 60);
  r.durationSeconds = static_cast<uint8_t>(c.seconds % 60);
  r.charge = c.loggedCharge;
  const DayClass day = dayClassOn(settings.extraHolidays, r.date);
  const NetworkEntry* network =
      networkOf(settings.networks, indexNetworks(settings.networks), r.serviceName);
  Priced priced;
  if (network == nullptr) return priced;
  static_cast<CallCharges&>(priced) =
      priceCall(settings, *network, r, c.format, day, asciiNetSeconds);
  priced.registered = true;
  return priced;
}

}  // namespace

TEST(PriceCall, PricesTheWholeCallInTheBandOfItsStartHour) {
  struct Case {
    int month, day, hour;
    int32_t want;
  };
  // 300 seconds: 5 units by day, 3 in the evening, 1 late at night.
  for (const Case& c : std::initializer_list<Case>{
           {3, 16, 8, 50},   // weekday daytime
           {3, 16, 18, 50},
           {3, 19, 18, 30},  // Saturday: the day counts as night
           {3, 16, 19, 30},
           {3, 16, 22, 30},
           {3, 16, 23, 10},
           {3, 16, 7, 10},
           {3, 19, 7, 10},
           {3, 21, 8, 30},   // holiday from the list
           {3, 20, 10, 30},  // Sunday
           {5, 4, 12, 30},   // fixed holiday
       }) {
    Settings s;
    s.extraHolidays = "03/21;";
    s.networks = {network("NET", {{600, 1000, 3000}})};
    const Priced r =
        price(s, {.month = c.month, .day = c.day, .hour = c.hour, .seconds = 300});
    EXPECT_EQ(r.telephone, c.want) << c.month << "/" << c.day << " " << c.hour;
  }
}

TEST(PriceCall, CountsStartedUnitsWithTheConnectAllowance) {
  struct Case {
    int seconds;
    uint8_t format;
    int allowance;
    int32_t want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {180, kAccessLog, 0, 10},
           {181, kAccessLog, 0, 20},
           {1, kAccessLog, 0, 10},
           {175, kAccessLog, 10, 20},
           {175, kEtRec, 10, 10},
           {175, kWtermTel, 10, 20},
           {0, kWtermTel, 10, 0},  // nothing called, nothing charged
       }) {
    Settings s;
    s.connectAllowance = static_cast<uint8_t>(c.allowance);
    s.networks = {network("NET", {{1800, 2400, 2400}})};
    const Priced r =
        price(s, {.seconds = c.seconds, .loggedCharge = 40, .format = c.format});
    EXPECT_TRUE(r.registered);
    EXPECT_EQ(r.telephone, c.want) << c.seconds << " s, format " << int(c.format);
  }
}

TEST(PriceCall, MatchesNetworksByTheStartOfTheServiceName) {
  struct Case {
    const char* service;
    int32_t want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"PC-VAN", 10},         // first entry that matches
           {"PC-VAN TOKYO", 10},
           {"PC", 30},
           {"MY PC-VAN", 99},      // only further in: unregistered
           {"pc-van", 99},         // bytes compared exactly
       }) {
    Settings s;
    s.networks = {network("PC-VAN", {{1800, 1800, 1800}}),
                  network("PC", {{600, 600, 600}}),
                  network("PC-VAN", {{60, 60, 60}})};
    const Priced r = price(s, {.service = c.service, .seconds = 180,
                                    .loggedCharge = 99, .format = kWtermTel});
    EXPECT_EQ(r.registered ? r.telephone : 99, c.want) << c.service;
  }
}

TEST(PriceCall, GivesTheChargesOfEachClass) {
  Settings s;
  s.networks = {
      network("Q2", {{600, 600, 600, kClassDialQ2}, {1800, 1800, 1800}}),
      network("XS", {{600, 600, 600, kClassOther}, {300, 300, 300, kClassS}}),
      network("TT", {{1800, 2400, 2400}, {1200, 1200, 1200, kClassTtnet}}),
      network("FAR", {{900, 900, 900}}),
      network("ZERO", {{0, 0, 0, kClassDialQ2}, {0, 0, 0}})};

  const Priced q = price(s, {.service = "Q2", .seconds = 300});
  EXPECT_EQ(q.dialQ2, 50);
  EXPECT_EQ(q.telephone, 20);
  EXPECT_TRUE(q.teleJozuEligible);
  EXPECT_EQ(q.dialQ2Count, 1);
  EXPECT_EQ(q.teleWiseCount, 0);  // 180 s a unit: local

  const Priced xs = price(s, {.service = "XS", .seconds = 300});
  EXPECT_EQ(xs.other, 50);
  EXPECT_EQ(xs.s, 100);
  EXPECT_EQ(xs.telephone, 0);  // no telephone group
  EXPECT_FALSE(xs.teleJozuEligible);
  EXPECT_TRUE(xs.lateNightEligible);
  EXPECT_EQ(xs.otherCount, 1);

  const Priced tt = price(s, {.service = "TT", .hour = 20, .seconds = 300});
  EXPECT_EQ(tt.telephone, 20);
  EXPECT_TRUE(tt.ttnetBand);
  EXPECT_FALSE(tt.teleJozuEligible);
  EXPECT_FALSE(tt.lateNightEligible);
  EXPECT_EQ(tt.ttnetCount, 1);
  EXPECT_EQ(tt.ttnet, 30);
  EXPECT_EQ(tt.ttnetSeconds, 300);
  EXPECT_EQ(tt.dialQ2, 0);

  const Priced far = price(s, {.service = "FAR", .seconds = 300});
  EXPECT_EQ(far.telephone, 40);
  EXPECT_EQ(far.teleWiseCount, 1);
  EXPECT_EQ(far.teleWise, 40);

  // A unit of 0 prices nothing; the class is still counted.
  const Priced zero = price(s, {.service = "ZERO", .seconds = 300, .loggedCharge = 30});
  EXPECT_EQ(zero.telephone, 0);
  EXPECT_EQ(zero.dialQ2, 0);
  EXPECT_EQ(zero.dialQ2Count, 1);

  const Priced other = price(s, {.service = "OTHER", .seconds = 300});
  EXPECT_FALSE(other.registered);
}

TEST(PriceCall, ChargesNiftyServeByTheStartedMinute) {
  struct Case {
    uint16_t classCode;
    int hour, seconds;
    int32_t want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {kClassNiftyB, 4, 61, 16},
           {kClassNiftyB, 9, 61, 20},
           {kClassNiftyB, 3, 60, 8},
           {kClassNiftyB, 7, 120, 16},
           {kClassNiftyB, 8, 120, 20},
           {kClassNiftyB, 2, 59, 10},
           {kClassNiftyC, 4, 61, 40},
           {kClassNiftyC, 9, 61, 50},
       }) {
    Settings s;
    s.networks = {network("NIFTY", {{1800, 1800, 1800}, {0, 0, 0, c.classCode}})};
    const Priced r = price(s, {.service = "NIFTY", .hour = c.hour, .seconds = c.seconds});
    EXPECT_EQ(r.nifty, c.want) << c.classCode << " " << c.hour << " " << c.seconds;
    EXPECT_EQ(r.niftyCount, 1);
  }
}

TEST(PriceCall, KeepsTheAsciiNetAllowanceOfFiveHours) {
  struct Case {
    int32_t secondsBefore;
    int callSeconds;
    int32_t wantCharge;
    int32_t wantSecondsAfter;
  };
  // 60 seconds a unit, 20 yen a unit.
  for (const Case& c : std::initializer_list<Case>{
           {17000, 2000, 0, 19000},
           {19000, 120, 40, 19120},
           {18000, 1, 20, 18001},
           {0, 17999, 0, 17999},
           {0, 18000, 20, 18001},     // exactly five hours: one tenth beyond
           {0, 18001, 20, 18001},
           {17999, 18060, 20, 36059},  // its own first five hours are free
           {0, 18061, 40, 18061},
       }) {
    Settings s;
    s.networks = {network("ASCII", {{600, 600, 600, kClassAsciiNet}})};
    const Priced r =
        price(s, {.service = "ASCII-NET", .seconds = c.callSeconds}, c.secondsBefore);
    EXPECT_EQ(r.asciiNet, c.wantCharge) << c.secondsBefore << " + " << c.callSeconds;
    EXPECT_EQ(c.secondsBefore + r.asciiNetSeconds, c.wantSecondsAfter)
        << c.secondsBefore << " + " << c.callSeconds;
    EXPECT_EQ(r.asciiNetCount, 1);
    EXPECT_EQ(r.telephone, 0);
  }
}

TEST(NetworkOf, TheFirstInFileOrderWhoseNameBeginsTheServiceName) {
  std::vector<NetworkEntry> networks(5);
  for (const auto& [i, name] : std::initializer_list<std::pair<size_t, const char*>>{
           {0, "PC-VAN"}, {1, "PC"}, {2, "NIFTY"}, {3, ""}, {4, "P"}}) {
    networks[i].name = name;
  }
  const NetworkIndex index = indexNetworks(networks);
  struct Case { const char* service; int want; };
  for (const Case& c : std::initializer_list<Case>{
           {"PC-VAN TOKYO", 0}, {"PC", 1}, {"PEOPLE", 3}, {"NIFTY-Serve", 2},
           {"ASCII", 3}, {"", 3}, {"\x82\xA0", 3}}) {
    const NetworkEntry* got = networkOf(networks, index, c.service);
    ASSERT_NE(got, nullptr) << c.service;
    EXPECT_EQ(got - networks.data(), c.want) << c.service;
  }
  networks[3].name = "X";
  const NetworkIndex withoutEmpty = indexNetworks(networks);
  EXPECT_EQ(networkOf(networks, withoutEmpty, "PEOPLE") - networks.data(), 4);
  EXPECT_EQ(networkOf(networks, withoutEmpty, "ASCII"), nullptr);
  EXPECT_EQ(networkOf(networks, withoutEmpty, ""), nullptr);
}

TEST(PerMinuteCharge, ChargesEveryStartedMinute) {
  struct Case {
    int32_t tenths, price, want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {610, 8, 16}, {600, 8, 8}, {605, 8, 8}, {0, 10, 0}, {1200, 10, 20},
           {1210, 25, 75}, {9, 10, 0}}) {
    EXPECT_EQ(perMinuteCharge(c.tenths, c.price), c.want) << c.tenths << " " << c.price;
  }
}

}  // namespace yrn
