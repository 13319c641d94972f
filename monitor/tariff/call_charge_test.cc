#include "monitor/tariff/call_charge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "monitor/config/network_line.h"
#include "monitor/tariff/calendar.h"

namespace yrn {

using namespace common;
using feelog::CallRecord;

namespace {

struct Group {
  uint16_t day, night, late;
  NetworkClass classCode = kClassTelephone;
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
  const char* log = "ACCESS.LOG";
};

// Charges left over from a call of every class, so that a call priced over
// them shows what it keeps of them.
CallCharges chargesOfAnotherCall() {
  CallCharges c;
  c.day = DayClass::Holiday;
  c.timeBand = kLateNightTime;
  c.network = nullptr;
  c.telephoneUnits = 77;
  c.telephone = 770;
  c.teleWise = 550;
  c.teleWiseCount = 3;
  c.classCount = 3;
  c.classes = {{{kClassDialQ2, 2, InTotal::Always, 99, 999},
                 {kClassTtnet, 1, InTotal::PeriodOnly, 88, 888},
                 {kClassS, 3, InTotal::WhenSummed, 77, 777}}};
  c.bands = bandSet(kLateNightBand) | bandSet(kTeleJozuBand) | bandSet(kTtnetBand);
  return c;
}

// The charges of one call, on the day class of its date; the month so far
// at `month`.
CallCharges price(const Settings& settings, const Call& c, const ClassTotals& month = {}) {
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
  const NetworkIndex index = indexNetworks(settings.networks);
  const PricedNetwork* network = networkOf(index, r.serviceName);
  // Filled over charges of another call, as the count fills them.
  CallCharges charges = chargesOfAnotherCall();
  if (network == nullptr) {
    chargesAsLogged(charges, r, day);
  } else {
    // The allowance as a count looks it up, by the log's format code.
    const uint8_t code = feelog::formatNamed(c.log);
    priceCall(charges, *network, r, connectAllowancesOf(settings)[code], day, month);
  }
  return charges;
}

// What the call brought to the sums of a class; nothing when it brought
// none.
ClassCharge chargeIn(const CallCharges& c, NetworkClass sums) {
  for (uint8_t i = 0; i < c.classCount; ++i) {
    if (c.classes[i].sums == sums) return c.classes[i];
  }
  return {};
}

constexpr DiscountBands kLate = bandSet(kLateNightBand);
constexpr DiscountBands kTeleJozu = bandSet(kTeleJozuBand);
constexpr DiscountBands kTtnet = bandSet(kTtnetBand);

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
    const CallCharges r =
        price(s, {.month = c.month, .day = c.day, .hour = c.hour, .seconds = 300});
    EXPECT_EQ(r.telephone, c.want) << c.month << "/" << c.day << " " << c.hour;
  }
}

TEST(PriceCall, CountsStartedUnitsWithTheConnectAllowance) {
  struct Case {
    int seconds;
    const char* log;
    int allowance;
    int32_t want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {180, "ACCESS.LOG", 0, 10},
           {181, "ACCESS.LOG", 0, 20},
           {1, "ACCESS.LOG", 0, 10},
           {175, "ACCESS.LOG", 10, 20},
           {175, "ET.REC", 10, 10},  // its duration includes connecting
           {175, "WTERM.TEL", 10, 20},
           {0, "WTERM.TEL", 10, 0},  // nothing called, nothing charged
       }) {
    Settings s;
    s.connectAllowance = static_cast<uint8_t>(c.allowance);
    s.networks = {network("NET", {{1800, 2400, 2400}})};
    const CallCharges r =
        price(s, {.seconds = c.seconds, .loggedCharge = 40, .log = c.log});
    EXPECT_NE(r.network, nullptr);
    EXPECT_EQ(r.telephone, c.want) << c.seconds << " s, " << c.log;
  }
}

TEST(ConnectAllowances, GiveEachFormatCodeItsFormatsAllowance) {
  Settings s;
  s.connectAllowance = 15;
  const ConnectAllowances allowances = connectAllowancesOf(s);
  struct Case {
    unsigned code;
    uint8_t want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {feelog::formatNamed("ACCESS.LOG"), 15},
           {feelog::formatNamed("ET.REC"), 0},  // its durations include connecting
           {0, 15},                             // no format: format 0's row
           {feelog::kFormatCount + 1u, 15},     // a code no format has
           {255, 15},
       }) {
    EXPECT_EQ(allowances[c.code], c.want) << c.code;
    EXPECT_EQ(allowances[c.code],
              connectAllowanceOf(s, feelog::logFormat(static_cast<uint8_t>(c.code))))
        << c.code;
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
           {"MY PC-VAN", 99},      // only further in: unregistered, the
           {"pc-van", 99},         // logged charge stands; bytes compared exactly
       }) {
    Settings s;
    s.networks = {network("PC-VAN", {{1800, 1800, 1800}}),
                  network("PC", {{600, 600, 600}}),
                  network("PC-VAN", {{60, 60, 60}})};
    const CallCharges r = price(s, {.service = c.service, .seconds = 180,
                                    .loggedCharge = 99, .log = "WTERM.TEL"});
    EXPECT_EQ(r.telephone, c.want) << c.service;
  }
}

// One call on each class of the table, by day and at night, and networks
// that join classes: the charges by class, the telephone charge and the
// discount bands the call counts in.
TEST(PriceCall, GivesTheChargesOfEachClass) {
  Settings s;
  s.networks = {
      network("TEL", {{1800, 2400, 2400}}),
      network("FAR", {{900, 1200, 1500}}),
      network("Q2", {{600, 600, 600, kClassDialQ2}, {1800, 2400, 2400}}),
      network("XX", {{1800, 2400, 2400}, {600, 600, 600, kClassOther}}),
      network("SS", {{1800, 2400, 2400}, {300, 300, 300, kClassS}}),
      network("ASCII", {{1800, 2400, 2400}, {600, 600, 600, kClassAsciiNet}}),
      network("TT", {{1800, 2400, 2400}, {1200, 1200, 1200, kClassTtnet}}),
      network("NB", {{1800, 2400, 2400}, {0, 0, 0, kClassNiftyB}}),
      network("NC", {{1800, 2400, 2400}, {0, 0, 0, kClassNiftyC}}),
      // A second group of a class replaces the first's charge (DialQ2), or
      // adds to it (TTNet); NiftyServe's two lists are one class's sums.
      network("QQ", {{600, 600, 600, kClassDialQ2}, {300, 300, 300, kClassDialQ2}}),
      network("T2", {{1200, 1200, 1200, kClassTtnet}, {600, 600, 600, kClassTtnet}}),
      network("BC", {{0, 0, 0, kClassNiftyB}, {0, 0, 0, kClassNiftyC}}),
      // Class S after TTNet puts the call back into the late-night band.
      network("TS", {{1200, 1200, 1200, kClassTtnet}, {300, 300, 300, kClassS}}),
      // A unit of 0 prices nothing; the class still counts the call.
      network("ZERO", {{0, 0, 0, kClassDialQ2}, {0, 0, 0}}),
  };
  struct Case {
    const char* service;
    int hour;
    int32_t telephone, teleWise;
    NetworkClass sums;  // of the class the call is priced in, if any
    int32_t yen, groups, seconds;
    DiscountBands bands;
  };
  // 300 seconds on Wednesday 16 March 1994.
  for (const Case& c : std::initializer_list<Case>{
           {"TEL", 10, 20, 0, kClassTelephone, 0, 0, 0, 0},
           {"TEL", 23, 20, 0, kClassTelephone, 0, 0, 0, kLate | kTeleJozu},
           {"FAR", 10, 40, 40, kClassTelephone, 0, 0, 0, 0},  // beyond the local units
           {"FAR", 20, 30, 30, kClassTelephone, 0, 0, 0, 0},
           {"Q2", 10, 20, 0, kClassDialQ2, 50, 1, 300, 0},
           {"Q2", 22, 20, 0, kClassDialQ2, 50, 1, 300, kTeleJozu},
           {"XX", 10, 20, 0, kClassOther, 50, 1, 300, 0},
           {"SS", 10, 20, 0, kClassS, 100, 1, 300, 0},
           {"SS", 23, 20, 0, kClassS, 100, 1, 300, kLate},
           {"ASCII", 10, 20, 0, kClassAsciiNet, 0, 1, 300, 0},  // in the free time
           {"TT", 10, 20, 0, kClassTtnet, 30, 1, 300, 0},
           {"TT", 20, 20, 0, kClassTtnet, 30, 1, 300, kTtnet},
           {"TT", 23, 20, 0, kClassTtnet, 30, 1, 300, kTtnet},
           {"NB", 10, 20, 0, kClassNiftyB, 50, 1, 300, 0},
           {"NB", 5, 20, 0, kClassNiftyB, 40, 1, 300, kLate | kTeleJozu},
           {"NC", 10, 20, 0, kClassNiftyB, 125, 1, 300, 0},
           {"NC", 5, 20, 0, kClassNiftyB, 100, 1, 300, kLate | kTeleJozu},
           {"QQ", 10, 0, 0, kClassDialQ2, 100, 2, 600, 0},
           {"T2", 10, 0, 0, kClassTtnet, 80, 2, 600, 0},
           {"BC", 10, 0, 0, kClassNiftyB, 125, 2, 600, 0},
           {"TS", 23, 0, 0, kClassTtnet, 30, 1, 300, kLate | kTtnet},
           {"ZERO", 10, 0, 0, kClassDialQ2, 0, 1, 300, 0},
       }) {
    const CallCharges r =
        price(s, {.service = c.service, .hour = c.hour, .seconds = 300, .loggedCharge = 70});
    const std::string what = std::string(c.service) + " at " + std::to_string(c.hour);
    EXPECT_EQ(r.telephone, c.telephone) << what;
    EXPECT_EQ(r.telephoneUnits * 10, c.telephone) << what;
    EXPECT_EQ(r.teleWise, c.teleWise) << what;
    EXPECT_EQ(r.teleWiseCount, c.teleWise != 0 ? 1 : 0) << what;
    EXPECT_EQ(r.bands, c.bands) << what;
    const ClassCharge got = chargeIn(r, c.sums);
    EXPECT_EQ(got.yen, c.yen) << what;
    EXPECT_EQ(got.groups, c.groups) << what;
    EXPECT_EQ(got.seconds, c.seconds) << what;
  }
}

// The time band and day class of a call go with its charges; a call that no
// network prices keeps its logged charge and counts in the bands of every
// call, as does a call of no length, whose charge becomes 0.
TEST(PriceCall, CallsNoNetworkPrices) {
  Settings s;
  s.networks = {network("TT", {{1800, 2400, 2400}, {1200, 1200, 1200, kClassTtnet}})};
  const CallCharges other = price(s, {.service = "OTHER", .hour = 23, .seconds = 300,
                                      .loggedCharge = 30});
  EXPECT_EQ(other.network, nullptr);
  EXPECT_EQ(other.telephone, 30);
  EXPECT_EQ(other.bands, kLate | kTeleJozu);
  EXPECT_EQ(other.classCount, 0);
  EXPECT_EQ(other.timeBand, kLateNightTime);

  const CallCharges empty = price(s, {.service = "TT", .day = 19, .hour = 10,
                                      .seconds = 0, .loggedCharge = 30});
  EXPECT_NE(empty.network, nullptr);
  EXPECT_EQ(empty.telephone, 0);
  EXPECT_EQ(empty.bands, kTeleJozu);  // a Saturday: TeleJozu hours, and not TTNet's
  EXPECT_EQ(empty.classCount, 0);
  EXPECT_EQ(empty.day, DayClass::Saturday);
  EXPECT_EQ(empty.timeBand, kNightTime);
}

TEST(PriceCall, ChargesNiftyServeByTheStartedMinute) {
  struct Case {
    NetworkClass classCode;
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
    const CallCharges r = price(s, {.service = "NIFTY", .hour = c.hour, .seconds = c.seconds});
    EXPECT_EQ(chargeIn(r, kClassNiftyB).yen, c.want)
        << int(c.classCode) << " " << c.hour << " " << c.seconds;
    EXPECT_EQ(chargeIn(r, kClassNiftyB).groups, 1);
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
    ClassTotals month;
    month[kClassAsciiNet].seconds = c.secondsBefore;
    const CallCharges r = price(s, {.service = "ASCII-NET", .seconds = c.callSeconds}, month);
    const ClassCharge got = chargeIn(r, kClassAsciiNet);
    EXPECT_EQ(got.yen, c.wantCharge) << c.secondsBefore << " + " << c.callSeconds;
    EXPECT_EQ(c.secondsBefore + got.seconds, c.wantSecondsAfter)
        << c.secondsBefore << " + " << c.callSeconds;
    EXPECT_EQ(got.groups, 1);
    EXPECT_EQ(r.telephone, 0);
  }

  // A second group of the class sees the time the first counted: 2000
  // seconds fit the free time left, then no longer do; its charge (34
  // started minutes) replaces the first's.
  Settings s;
  s.networks = {network("AA", {{600, 600, 600, kClassAsciiNet},
                               {600, 600, 600, kClassAsciiNet}})};
  ClassTotals month;
  month[kClassAsciiNet].seconds = 17000;
  const ClassCharge got = chargeIn(price(s, {.service = "AA", .seconds = 2000}, month),
                                   kClassAsciiNet);
  EXPECT_EQ(got.yen, 34 * 20);
  EXPECT_EQ(got.seconds, 4000);
  EXPECT_EQ(got.groups, 2);
}

// The index works out once for each network what its groups make of a
// call; priced with it, a call of each time band comes to what the groups
// give one by one: the started units of each telephone group of units,
// TeleWise for those beyond the local units, the bands each class leaves
// the call in, in turn, and each class once, with its groups counted.
TEST(PriceCall, ANetworkPricesAsItsGroupsDoOneByOne) {
  Settings s;
  for (const char* line : {
           "PC-VAN          1800  2400  2400",
           "People           600   900  1200",
           "TTNet           1800  2400  2400   1200  1200  1200T",
           "ASCII-NET       1800  2400  2400   1800  1800  1800A",
           "NIFTY-Serve     1800  2400  2400      0     0     0B",
           "0990            1800  2400  2400    300   300   300Q",
           // Two telephone groups, each without units in one band.
           "FAR             1800     0  2400    900  1200     0",
           // A telephone group after the classes; S after TTNet.
           "TS              1200  1200  1200T   300   300   300S   900  1200  1500",
           "BC                 0     0     0B     0     0     0C  1800  2400  2400",
           "QQ               600   600   600Q   300   300   300Q",
       }) {
    s.networks.push_back(parseNetworkLine(line));
  }
  for (const NetworkEntry& entry : s.networks) {
    for (const int hour : {10, 20, 23}) {  // a weekday's three time bands
      const CallCharges c = price(s, {.service = entry.name, .hour = hour, .seconds = 400,
                                      .log = "ET.REC"});
      const std::string what = entry.name + " at " + std::to_string(hour);
      int32_t units = 0, teleWise = 0;
      DiscountBands bands = kBandsOfEveryCall;
      std::vector<std::pair<NetworkClass, uint8_t>> classes;  // sums, groups
      for (uint8_t g = 0; g < entry.groupCount; ++g) {
        const RateGroup& group = entry.groups[g];
        const uint16_t unit = group.unitTenths[c.timeBand];
        if (group.classCode == kClassTelephone) {
          const int32_t groupUnits = unit == 0 ? 0 : (4000 + unit - 1) / unit;
          units += groupUnits;
          if (unit != 0 && unit != 1800 && unit != 2400) teleWise += groupUnits * 10;
          continue;
        }
        const NetworkClassTariff& tariff = kNetworkClasses[group.classCode];
        bands = static_cast<DiscountBands>((bands & ~tariff.takesOutOf) | tariff.putsInto);
        auto in = std::find_if(classes.begin(), classes.end(), [&](const auto& k) {
          return k.first == sumsOf(group.classCode);
        });
        if (in == classes.end()) in = classes.insert(in, {sumsOf(group.classCode), 0});
        in->second++;
      }
      EXPECT_EQ(c.network, &entry) << what;
      EXPECT_EQ(c.telephoneUnits, units) << what;
      EXPECT_EQ(c.teleWise, teleWise) << what;
      EXPECT_EQ(c.bands, bands & hourBandsAt(static_cast<uint8_t>(hour), DayClass::Weekday).bands)
          << what;
      ASSERT_EQ(c.classCount, classes.size()) << what;
      for (size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(c.classes[i].sums, classes[i].first) << what;
        EXPECT_EQ(c.classes[i].groups, classes[i].second) << what;
      }
    }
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
           {"ASCII", 3}, {"", 3}, {"\x82\xA0", 3},
           // PC-VAN no longer, or not all of it: the next name that begins it.
           {"PC-VAX", 1}, {"PC-VA", 1}, {"NIFTX", 3}}) {
    const PricedNetwork* got = networkOf(index, c.service);
    ASSERT_NE(got, nullptr) << c.service;
    EXPECT_EQ(got->entry - networks.data(), c.want) << c.service;
  }
  networks[3].name = "X";
  const NetworkIndex withoutEmpty = indexNetworks(networks);
  EXPECT_EQ(networkOf(withoutEmpty, "PEOPLE")->entry - networks.data(), 4);
  EXPECT_EQ(networkOf(withoutEmpty, "ASCII"), nullptr);
  EXPECT_EQ(networkOf(withoutEmpty, ""), nullptr);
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
