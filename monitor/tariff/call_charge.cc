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

// Started units: the length divided by the unit, rounded up; none for a
// unit of 0.
int32_t startedUnits(int32_t tenths, uint16_t unitTenths) {
  if (unitTenths == 0) return 0;
  return tenths / unitTenths + (tenths % unitTenths != 0 ? 1 : 0);
}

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

// The call's entry for the class whose sums are `sums`, added when the
// network's first group of that class is met.
ClassCharge& chargeOfClass(CallCharges& c, NetworkClass sums) {
  for (uint8_t i = 0; i < c.classCount; ++i) {
    if (c.classes[i].sums == sums) return c.classes[i];
  }
  ClassCharge& added = c.classes[c.classCount++];
  added.sums = sums;
  return added;
}

}  // namespace

NetworkIndex indexNetworks(const std::vector<NetworkEntry>& networks) {
  NetworkIndex index;
  for (size_t i = 0; i < networks.size(); ++i) {
    const std::string& name = networks[i].name;
    const IndexedNetwork listed{static_cast<uint16_t>(i), name.size() >= 2 ? name[1] : '\0',
                                static_cast<uint32_t>(name.size())};
    for (size_t b = 0; b < index.byFirstByte.size(); ++b) {
      if (name.empty() || static_cast<unsigned char>(name[0]) == b) {
        index.byFirstByte[b].push_back(listed);
      }
    }
  }
  return index;
}

const NetworkEntry* networkOfEmptyName(const std::vector<NetworkEntry>& networks) {
  for (const NetworkEntry& entry : networks) {
    if (entry.name.empty()) return &entry;
  }
  return nullptr;
}

CallCharges priceCall(const Settings& settings, const NetworkEntry& network,
                      const feelog::CallRecord& call, const feelog::LogFormat& format,
                      DayClass day, const ClassTotals& month) {
  const HourBands hour = hourBandsAt(call.startHour, day);
  CallCharges c;
  c.day = day;
  c.timeBand = hour.timeBand;
  c.network = &network;
  int32_t tenths =
      secondsOf(call.durationHours, call.durationMinutes, call.durationSeconds) * 10;
  if (tenths <= 0) {
    c.bands = kBandsOfEveryCall & hour.bands;
    return c;
  }
  // A log that leaves out the time to connect gets it added.
  if (!format.durationWithConnecting) tenths += settings.connectAllowance * 10;
  const int32_t callSeconds = tenths / 10;

  int32_t telephoneUnits = 0;
  DiscountBands bands = kBandsOfEveryCall;
  for (uint8_t g = 0; g < network.groupCount; ++g) {
    const RateGroup& group = network.groups[g];
    const uint16_t unit = group.unitTenths[hour.timeBand];
    if (group.classCode == kClassTelephone) {
      if (unit == 0) continue;
      const int32_t units = startedUnits(tenths, unit);
      telephoneUnits += units;
      if (unit != kLocalDayUnit && unit != kLocalNightUnit) {
        c.teleWiseCount++;
        c.teleWise += units * 10;
      }
      continue;
    }
    const NetworkClassTariff& tariff = kNetworkClasses[group.classCode];
    bands = static_cast<DiscountBands>((bands & ~tariff.takesOutOf) | tariff.putsInto);
    ClassCharge& charge = chargeOfClass(c, sumsOf(group.classCode));
    int32_t seconds = callSeconds;
    int32_t yen = 0;
    if (tariff.pricing == Pricing::PerMinute) {
      const bool early = call.startHour >= tariff.earlyFrom && call.startHour <= tariff.earlyTo;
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
    charge.groups++;
  }
  c.telephoneUnits = telephoneUnits;
  c.telephone = telephoneUnits * 10;
  c.bands = bands & hour.bands;
  return c;
}

int32_t perMinuteCharge(int32_t tenths, int32_t pricePerMinute) {
  const int32_t seconds = tenths / 10;
  const int32_t minutes = seconds / 60;
  return minutes * pricePerMinute + (seconds % 60 != 0 ? pricePerMinute : 0);
}

}  // namespace yrn
