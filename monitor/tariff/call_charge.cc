#include "monitor/tariff/call_charge.h"

#include <string_view>

#include "monitor/tariff/calendar.h"
#include "monitor/tariff/time_bands.h"

namespace yrn {

namespace {

// The monthly free allowance of ASCII-NET: five hours.
constexpr int32_t kAsciiNetFreeSeconds = 18000;

// Started units: the length divided by the unit, rounded up.
int32_t startedUnits(int32_t tenths, uint16_t unitTenths) {
  if (unitTenths == 0) return 0;
  return tenths / unitTenths + (tenths % unitTenths != 0 ? 1 : 0);
}

// ASCII-NET: the first five hours of the month are free; a call that
// crosses them has its own first five hours free. Gives the units charged
// and counts the call's seconds.
int32_t asciiNetUnits(int32_t monthSeconds, int32_t tenths, uint16_t unitTenths,
                      int32_t& countedSeconds) {
  const int32_t callSeconds = tenths / 10;
  const bool allowanceLeft = monthSeconds < kAsciiNetFreeSeconds;
  countedSeconds = callSeconds;
  if (allowanceLeft && callSeconds < kAsciiNetFreeSeconds) return 0;
  int32_t charged = tenths;
  if (allowanceLeft) {
    charged = tenths - kAsciiNetFreeSeconds * 10;
    if (charged == 0) {
      // A call of exactly five hours is charged as one tenth beyond them:
      // one unit, and one second more on the month's time.
      charged = 10;
      countedSeconds = kAsciiNetFreeSeconds + 1;
    }
  }
  return 2 * startedUnits(charged, unitTenths);
}

}  // namespace

NetworkIndex indexNetworks(const std::vector<NetworkEntry>& networks) {
  NetworkIndex index;
  for (size_t i = 0; i < networks.size(); ++i) {
    const std::string& name = networks[i].name;
    for (size_t b = 0; b < index.byFirstByte.size(); ++b) {
      if (name.empty() || static_cast<unsigned char>(name[0]) == b) {
        index.byFirstByte[b].push_back(static_cast<uint16_t>(i));
      }
    }
  }
  return index;
}

const NetworkEntry* networkOf(const std::vector<NetworkEntry>& networks,
                              const NetworkIndex& index, std::string_view name) {
  if (name.empty()) {
    for (const NetworkEntry& entry : networks) {
      if (entry.name.empty()) return &entry;
    }
    return nullptr;
  }
  for (uint16_t i : index.byFirstByte[static_cast<unsigned char>(name[0])]) {
    if (name.starts_with(networks[i].name)) return &networks[i];
  }
  return nullptr;
}

CallCharges priceCall(const Settings& settings, const NetworkEntry& network,
                      const CallRecord& call, uint8_t format, DayClass day,
                      int32_t asciiNetSeconds) {
  CallCharges c;

  const TimeBand band = timeBandAt(call.startHour, day);
  int32_t tenths =
      secondsOf(call.durationHours, call.durationMinutes, call.durationSeconds) * 10;
  if (tenths <= 0) return c;
  // ET.REC durations are taken as they are; the other logs get the time to
  // connect added.
  if (format != kEtRec) tenths += settings.connectAllowance * 10;

  const bool earlyMorning = call.startHour >= 3 && call.startHour <= 7;
  int32_t phoneUnits = 0;
  for (const RateGroup& group : network.groups) {
    const uint16_t unit = group.unitTenths[band];
    const int32_t units = startedUnits(tenths, unit);
    switch (group.classCode) {
      case kClassDialQ2:
        c.dialQ2 = units * 10;
        c.dialQ2Count++;
        break;
      case kClassOther:
        c.other = units * 10;
        c.otherCount++;
        break;
      case kClassS:
        c.teleJozuEligible = false;
        c.lateNightEligible = true;
        c.s += units * 10;
        break;
      case kClassAsciiNet: {
        int32_t seconds = 0;
        c.asciiNet = asciiNetUnits(asciiNetSeconds + c.asciiNetSeconds, tenths, unit,
                                   seconds) * 10;
        c.asciiNetSeconds += seconds;
        c.asciiNetCount++;
        break;
      }
      case kClassNiftyB:
        c.niftyCount++;
        c.nifty = perMinuteCharge(tenths, earlyMorning ? 8 : 10);
        break;
      case kClassNiftyC:
        c.niftyCount++;
        c.nifty = perMinuteCharge(tenths, earlyMorning ? 20 : 25);
        break;
      case kClassTtnet:
        c.teleJozuEligible = false;
        c.lateNightEligible = false;
        c.ttnetBand = true;
        c.ttnetCount++;
        c.ttnet += units * 10;
        c.ttnetSeconds += tenths / 10;  // connection time, as for ASCII-NET
        break;
      case kClassTelephone:
        if (unit == 0) break;
        phoneUnits += units;
        // 180 s and 240 s a unit are the local-area tariff by day and by
        // night; TeleWise discounts only the calls beyond it.
        if (unit != 1800 && unit != 2400) {
          c.teleWiseCount++;
          c.teleWise += units * 10;
        }
        break;
      default:
        break;
    }
  }
  c.telephone = phoneUnits * 10;
  return c;
}

int32_t perMinuteCharge(int32_t tenths, int32_t pricePerMinute) {
  const int32_t seconds = tenths / 10;
  const int32_t minutes = seconds / 60;
  return minutes * pricePerMinute + (seconds % 60 != 0 ? pricePerMinute : 0);
}

}  // namespace yrn
