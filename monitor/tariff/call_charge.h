// Pricing a call of a registered network.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "monitor/config/settings.h"
#include "monitor/feelog/call_record.h"
#include "monitor/tariff/day_class.h"

namespace yrn {

// What one call costs and how it counts: its telephone charge, the charges of
// the network services by class, and the band flags; the counts say which
// classes it was priced in (a network may price one class in two groups).
struct CallCharges {
  int32_t telephone = 0;  // replaces the logged charge
  int32_t dialQ2 = 0, other = 0, asciiNet = 0, nifty = 0, s = 0;
  int32_t ttnet = 0;
  int32_t teleWise = 0;  // telephone charges TeleWise applies to
  int32_t asciiNetSeconds = 0, ttnetSeconds = 0;  // connection time counted
  uint8_t dialQ2Count = 0, otherCount = 0, asciiNetCount = 0, niftyCount = 0,
          ttnetCount = 0, teleWiseCount = 0;
  bool teleJozuEligible = true;
  bool lateNightEligible = true;
  bool ttnetBand = false;
};

// The registered networks by the first byte of their names (each list in
// file order, the networks of empty name in every list), so that a call's
// network is found without comparing every name.
struct NetworkIndex {
  std::array<std::vector<uint16_t>, 256> byFirstByte;
};
NetworkIndex indexNetworks(const std::vector<NetworkEntry>& networks);

// The first registered network, in file order, whose name begins the
// service name; nullptr for none.
const NetworkEntry* networkOf(const std::vector<NetworkEntry>& networks,
                              const NetworkIndex& index, std::string_view serviceName);

// The charges of the call by its network, on the call's start hour and day
// class; ASCII-NET's free time is what `asciiNetSeconds` (the month's so
// far) leaves.
CallCharges priceCall(const Settings& settings, const NetworkEntry& network,
                      const CallRecord& call, uint8_t format, DayClass day,
                      int32_t asciiNetSeconds);

// Whole minutes times the price, plus one more price for started seconds.
int32_t perMinuteCharge(int32_t tenths, int32_t pricePerMinute);

}  // namespace yrn
