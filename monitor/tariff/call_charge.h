// Pricing a counted call by the tariff of its network's classes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "monitor/config/network_classes.h"
#include "monitor/config/settings.h"
#include "feelog/call_record.h"
#include "feelog/log_formats.h"
#include "monitor/tariff/calendar.h"
#include "monitor/tariff/day_class.h"
#include "monitor/tariff/time_bands.h"

namespace yrn {

// What the calls of one class came to over a month, or so far.
struct ClassSums {
  int32_t amount = 0;   // yen
  uint16_t count = 0;   // calls, once for each group of the class that priced one
  int32_t seconds = 0;  // connection time
};

// By NetworkClass; classes that share sums (sumsOf) sum into one.
using ClassTotals = std::array<ClassSums, kNetworkClassCount>;

// What one class of a network brought to a call.
struct ClassCharge {
  NetworkClass sums = kClassTelephone;  // the class whose sums it adds to
  uint8_t groups = 0;                   // groups that priced it: its count of calls
  InTotal inTotal = InTotal::Always;    // of the class `sums`
  int32_t yen = 0;
  int32_t seconds = 0;  // connection time, as the class counts it
};

// How one counted call is charged, and how it counts.
struct CallCharges {
  DayClass day = DayClass::Weekday;
  TimeBand timeBand = kDayTime;  // of its start hour: the unit lengths that priced it
  const NetworkEntry* network = nullptr;  // that priced it; none: the logged charge stands
  int32_t telephoneUnits = 0;
  int32_t telephone = 0;  // the charge as logged, or telephoneUnits × 10 yen
  int32_t teleWise = 0;   // the part of the telephone charge TeleWise applies to
  uint8_t teleWiseCount = 0;
  // The network's classes other than the telephone, each once, in the order
  // of its groups.
  uint8_t classCount = 0;
  std::array<ClassCharge, 3> classes{};
  DiscountBands bands = 0;  // the discount bands the call counts in
};

// A telephone group of a network, in one time band: its unit length, and
// whether TeleWise applies to what it charges (beyond the local area).
struct TelephoneUnit {
  uint16_t tenths = 0;
  bool teleWise = false;
};

// A group of a network of a class other than the telephone: the tariff of
// its class, its entry among the call's classes, and its unit lengths by
// time band.
struct ClassGroup {
  const NetworkClassTariff* tariff = nullptr;
  uint8_t charge = 0;
  std::array<uint16_t, 3> unitTenths{};
};

// A registered network as pricing takes it, worked out once when the index
// is built: its entry; the discount bands its classes leave a call in
// (before the hours of the call's start); its telephone groups of units in
// each time band; its groups of other classes, in the order of its groups;
// and its classes other than the telephone, each once in the order of its
// groups, with the groups that count in each and nothing charged yet.
struct PricedNetwork {
  const NetworkEntry* entry = nullptr;
  DiscountBands bands = kBandsOfEveryCall;
  std::array<uint8_t, 3> telephoneCount{};
  std::array<std::array<TelephoneUnit, 3>, 3> telephone{};
  uint8_t classGroupCount = 0;
  std::array<ClassGroup, 3> classGroups{};
  uint8_t classCount = 0;
  std::array<ClassCharge, 3> classes{};
};

// The discount bands and classes of the network's groups, as PricedNetwork
// holds them.
PricedNetwork pricedNetwork(const NetworkEntry& entry);

// A network as the index lists it: its place among the networks, its name,
// and the length and the second byte of its name, which tell most service
// names that the name does not begin from it before their bytes are
// compared.
struct IndexedNetwork {
  const char* name = nullptr;
  const PricedNetwork* network = nullptr;
  uint32_t nameSize = 0;
  char second = 0;  // of a name of two bytes or more
};

// The registered networks by the first byte of their names (each list in
// file order, the networks of empty name in every list), so that a call's
// network is found without comparing every name; and each network as
// pricing takes it, in file order. It points into the networks it was made
// from, which must stay as they are while it is used.
struct NetworkIndex {
  NetworkIndex() = default;
  NetworkIndex(NetworkIndex&&) = default;
  NetworkIndex& operator=(NetworkIndex&&) = default;
  // The lists point into `networks`, which a copy would not take along.
  NetworkIndex(const NetworkIndex&) = delete;
  NetworkIndex& operator=(const NetworkIndex&) = delete;

  std::array<std::vector<IndexedNetwork>, 256> byFirstByte;
  std::vector<PricedNetwork> networks;
  const PricedNetwork* emptyName = nullptr;  // the first network of empty name
};
NetworkIndex indexNetworks(const std::vector<NetworkEntry>& networks);

// The first registered network, in file order, whose name begins the
// service name; nullptr for none. Inline: it is asked once a counted call.
// Names are short and most differ from the service name in their first
// two bytes, so the rest is compared byte by byte, here.
inline const PricedNetwork* networkOf(const NetworkIndex& index, std::string_view serviceName) {
  if (serviceName.empty()) return index.emptyName;
  for (const IndexedNetwork& n : index.byFirstByte[static_cast<unsigned char>(serviceName[0])]) {
    if (n.nameSize > serviceName.size()) continue;
    if (n.nameSize < 2) return n.network;
    if (serviceName[1] != n.second) continue;
    size_t i = 2;
    while (i < n.nameSize && n.name[i] == serviceName[i]) ++i;
    if (i == n.nameSize) return n.network;
  }
  return nullptr;
}

// A call that no network prices, its charges filled in where they are
// kept: its logged charge, and the discount bands of every call that its
// start hour and day class hold.
inline void chargesAsLogged(CallCharges& c, const feelog::CallRecord& call, DayClass day) {
  const HourBands hour = hourBandsAt(call.startHour, day);
  c.day = day;
  c.timeBand = hour.timeBand;
  c.network = nullptr;
  c.telephoneUnits = 0;
  c.telephone = call.charge;
  c.teleWise = 0;
  c.teleWiseCount = 0;
  c.classCount = 0;
  c.bands = kBandsOfEveryCall & hour.bands;
}

// The connect allowance a call of a log in `format` gets added to its
// duration: none when the log's durations include connecting.
inline int32_t connectAllowanceOf(const Settings& settings, const feelog::LogFormat& format) {
  return format.durationWithConnecting ? 0 : settings.connectAllowance;
}

// connectAllowanceOf for each format, by its code, with a row for every
// code a byte can hold (a code no format has is format 0's, as logFormat
// takes it), worked out once before a pass.
using ConnectAllowances = std::array<uint8_t, 256>;
ConnectAllowances connectAllowancesOf(const Settings& settings);

// Started units of a unit that is not 0: the length divided by the unit,
// rounded up.
constexpr int32_t startedWholeUnits(int32_t tenths, int32_t unitTenths) {
  return tenths / unitTenths + (tenths % unitTenths != 0 ? 1 : 0);
}

// Started units, none for a unit of 0.
constexpr int32_t startedUnits(int32_t tenths, uint16_t unitTenths) {
  if (unitTenths == 0) return 0;
  return startedWholeUnits(tenths, unitTenths);
}

// priceCall's part for a group of the network of a class other than the
// telephone, for a call of `tenths` (the connect allowance added) that
// starts at `startHour` in the time band c.timeBand: adds what it charges
// to the call's entry of its class.
void priceClassGroup(CallCharges& c, const ClassGroup& group, uint8_t startHour,
                     int32_t tenths, const ClassTotals& month);

// Fills in `c` the charges of the call by each group of its network, in the
// time band of its start hour on its day class, and the discount bands it
// counts in; a call of no length is charged nothing and counts as one no
// network prices. Its duration is the one its log gives, with
// `allowanceSeconds` added (connectAllowanceOf). The free time of a class is
// what `month` (the sums of the month so far) leaves of it. Inline for the
// telephone charge, which every priced call has; the groups of the other
// classes are priced apart.
inline void priceCall(CallCharges& c, const PricedNetwork& network,
                      const feelog::CallRecord& call, int32_t allowanceSeconds, DayClass day,
                      const ClassTotals& month) {
  const HourBands hour = hourBandsAt(call.startHour, day);
  c.day = day;
  c.timeBand = hour.timeBand;
  c.network = network.entry;
  c.classCount = 0;
  const int32_t seconds =
      secondsOf(call.durationHours, call.durationMinutes, call.durationSeconds);
  if (seconds <= 0) {
    c.telephoneUnits = 0;
    c.telephone = 0;
    c.teleWise = 0;
    c.teleWiseCount = 0;
    c.bands = kBandsOfEveryCall & hour.bands;
    return;
  }
  const int32_t tenths = (seconds + allowanceSeconds) * 10;
  int32_t units = 0;
  int32_t teleWise = 0;
  uint8_t teleWiseCount = 0;
  const std::array<TelephoneUnit, 3>& telephone = network.telephone[hour.timeBand];
  for (uint8_t t = 0; t < network.telephoneCount[hour.timeBand]; ++t) {
    // A telephone group's unit in the band is never 0: such a group has
    // no entry in it.
    const int32_t groupUnits = startedWholeUnits(tenths, telephone[t].tenths);
    units += groupUnits;
    if (telephone[t].teleWise) {
      teleWiseCount++;
      teleWise += groupUnits * 10;
    }
  }
  c.telephoneUnits = units;
  c.telephone = units * 10;
  c.teleWise = teleWise;
  c.teleWiseCount = teleWiseCount;
  c.bands = network.bands & hour.bands;
  if (network.classGroupCount == 0) return;
  c.classCount = network.classCount;
  c.classes = network.classes;
  for (uint8_t g = 0; g < network.classGroupCount; ++g) {
    priceClassGroup(c, network.classGroups[g], call.startHour, tenths, month);
  }
}

// Whole minutes times the price, plus one more price for started seconds,
// of a length of 0 tenths or more.
int32_t perMinuteCharge(int32_t tenths, int32_t pricePerMinute);

}  // namespace yrn
