#include "monitor/tariff/call_charge.h"

#include <string_view>

#include "common/wrap.h"
#include "monitor/tariff/calendar.h"

namespace yrn {

using common::wrap32;

namespace {

// 180 and 240 seconds a unit are the local-area tariff by day and by
// night; TeleWise discounts only the calls beyond it.
constexpr uint16_t kLocalDayUnit = 1800;
constexpr uint16_t kLocalNightUnit = 2400;

// The units charged for a call of a class with free time each month, when
// `used` seconds of it are used so far, and the seconds the call counts on
// it (`countedSeconds`).
int32_t unitsBeyondFreeTime(int32_t used, int32_t freeSeconds, int32_t tenths,
                            uint16_t unitTenths, int32_t& countedSeconds) {
  const int32_t callSeconds = tenths / 10;
  const bool freeLeft = used < freeSeconds;
  countedSeconds = callSeconds;
  if (freeLeft && callSeconds < freeSeconds) return 0;
  int32_t charged = tenths;
  if (freeLeft) {
    charged = tenths - freeSeconds * 10;
    if (charged == 0) {
      // A call exactly as long as the free time is charged as one tenth
      // beyond it: one unit, and one second more on the month's time.
      charged = 10;
      countedSeconds = freeSeconds + 1;
    }
  }
  return startedUnits(charged, unitTenths);
}

}  // namespace

PricedNetwork pricedNetwork(const NetworkEntry& entry) {
  PricedNetwork p;
  p.entry = &entry;
  for (uint8_t g = 0; g < entry.groupCount; ++g) {
    const RateGroup& group = entry.groups[g];
    if (group.classCode == kClassTelephone) {
      for (uint8_t band = 0; band < 3; ++band) {
        const uint16_t unit = group.unitTenths[band];
        if (unit == 0) continue;
        p.telephone[band][p.telephoneCount[band]++] = {
            unit, unit != kLocalDayUnit && unit != kLocalNightUnit};
      }
      continue;
    }
    const NetworkClassTariff& tariff = kNetworkClasses[group.classCode];
    p.bands = static_cast<DiscountBands>((p.bands & ~tariff.takesOutOf) | tariff.putsInto);
    // The class's entry, added when its first group is met.
    const NetworkClass sums = sumsOf(group.classCode);
    uint8_t i = 0;
    while (i < p.classCount && p.classes[i].sums != sums) ++i;
    if (i == p.classCount) {
      p.classes[i].sums = sums;
      p.classes[i].inTotal = kNetworkClasses[sums].inTotal;
      p.classCount++;
    }
    p.classes[i].groups++;
    p.classGroups[p.classGroupCount++] = {&tariff, i, group.unitTenths};
  }
  return p;
}

ConnectAllowances connectAllowancesOf(const Settings& settings) {
  ConnectAllowances allowances{};
  for (size_t code = 0; code < allowances.size(); ++code) {
    allowances[code] = static_cast<uint8_t>(
        connectAllowanceOf(settings, feelog::logFormat(static_cast<uint8_t>(code))));
  }
  return allowances;
}

NetworkIndex indexNetworks(const std::vector<NetworkEntry>& networks) {
  NetworkIndex index;
  index.networks.reserve(networks.size());
  for (const NetworkEntry& entry : networks) index.networks.push_back(pricedNetwork(entry));
  for (const PricedNetwork& network : index.networks) {
    const std::string& name = network.entry->name;
    if (name.empty() && index.emptyName == nullptr) index.emptyName = &network;
    const IndexedNetwork listed{name.data(), &network, static_cast<uint32_t>(name.size()),
                                name.size() >= 2 ? name[1] : '\0'};
    for (size_t b = 0; b < index.byFirstByte.size(); ++b) {
      if (name.empty() || static_cast<unsigned char>(name[0]) == b) {
        index.byFirstByte[b].push_back(listed);
      }
    }
  }
  return index;
}

void priceClassGroup(CallCharges& c, const ClassGroup& group, uint8_t startHour,
                     int32_t tenths, const ClassTotals& month) {
  const uint16_t unit = group.unitTenths[c.timeBand];
  const NetworkClassTariff& tariff = *group.tariff;
  ClassCharge& charge = c.classes[group.charge];
  int32_t seconds = tenths / 10;
  int32_t yen = 0;
  if (tariff.pricing == Pricing::PerMinute) {
    const bool early = startHour >= tariff.earlyFrom && startHour <= tariff.earlyTo;
    yen = perMinuteCharge(tenths, early ? tariff.earlyPricePerMinute : tariff.pricePerMinute);
  } else if (tariff.freeSecondsAMonth != 0) {
    const int32_t used = wrap32(int64_t{month[charge.sums].seconds} + charge.seconds);
    yen = unitsBeyondFreeTime(used, tariff.freeSecondsAMonth, tenths, unit, seconds) *
          tariff.yenPerUnit;
  } else {
    yen = startedUnits(tenths, unit) * tariff.yenPerUnit;
  }
  charge.yen = tariff.groupsAdd ? charge.yen + yen : yen;
  charge.seconds += seconds;
}

int32_t perMinuteCharge(int32_t tenths, int32_t pricePerMinute) {
  const int32_t seconds = tenths / 10;
  return (seconds + 59) / 60 * pricePerMinute;
}

}  // namespace yrn
