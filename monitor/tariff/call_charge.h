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

// A network as the index lists it: its place among the networks, and the
// length and the second byte of its name, which tell most service names
// that the name does not begin from it before their bytes are compared.
struct IndexedNetwork {
  uint16_t entry = 0;
  char second = 0;  // of a name of two bytes or more
  uint32_t nameSize = 0;
};

// The registered networks by the first byte of their names (each list in
// file order, the networks of empty name in every list), so that a call's
// network is found without comparing every name.
struct NetworkIndex {
  std::array<std::vector<IndexedNetwork>, 256> byFirstByte;
};
NetworkIndex indexNetworks(const std::vector<NetworkEntry>& networks);

// networkOf for an empty service name: the first network of empty name.
const NetworkEntry* networkOfEmptyName(const std::vector<NetworkEntry>& networks);

// The first registered network, in file order, whose name begins the
// service name; nullptr for none. Inline: it is asked once a counted call.
// Names are short and most differ from the service name in their first
// two bytes, so the rest is compared byte by byte, here.
inline const NetworkEntry* networkOf(const std::vector<NetworkEntry>& networks,
                                     const NetworkIndex& index, std::string_view serviceName) {
  if (serviceName.empty()) return networkOfEmptyName(networks);
  for (const IndexedNetwork& n : index.byFirstByte[static_cast<unsigned char>(serviceName[0])]) {
    if (n.nameSize > serviceName.size()) continue;
    if (n.nameSize < 2) return &networks[n.entry];
    if (serviceName[1] != n.second) continue;
    const char* name = networks[n.entry].name.data();
    size_t i = 2;
    while (i < n.nameSize && name[i] == serviceName[i]) ++i;
    if (i == n.nameSize) return &networks[n.entry];
  }
  return nullptr;
}

// A call that no network prices: its logged charge, and the discount bands
// of every call that its start hour and day class hold.
inline CallCharges chargesAsLogged(const feelog::CallRecord& call, DayClass day) {
  const HourBands hour = hourBandsAt(call.startHour, day);
  CallCharges c;
  c.day = day;
  c.timeBand = hour.timeBand;
  c.telephone = call.charge;
  c.bands = kBandsOfEveryCall & hour.bands;
  return c;
}

// The charges of the call by each group of its network, in the time band
// of its start hour on its day class, and the discount bands it counts in;
// a call of no length is charged nothing and counts as one no network
// prices. Its duration is the one its log `format` gives, with the connect
// allowance added unless it includes connecting. The free time of a class
// is what `month` (the sums of the month so far) leaves of it.
CallCharges priceCall(const Settings& settings, const NetworkEntry& network,
                      const feelog::CallRecord& call, const feelog::LogFormat& format,
                      DayClass day, const ClassTotals& month);

// Whole minutes times the price, plus one more price for started seconds.
int32_t perMinuteCharge(int32_t tenths, int32_t pricePerMinute);

}  // namespace yrn
