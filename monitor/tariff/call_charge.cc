#include "monitor/tariff/call_charge.h"

#include <string>
#include <string_view>

#include "monitor/driver/pager.h"
#include "monitor/tariff/calendar.h"
#include "monitor/tariff/day_class.h"

namespace yrn {
using namespace common;

namespace {

// The monthly free allowance of ASCII-NET: five hours.
constexpr int32_t kAsciiNetFreeSeconds = 18000;

// Index into a rate group's units: 0 weekday daytime, 1 evening and the
// daytime of Saturdays and holidays, 2 late night and early morning.
int timeBandOf(Monitor& m, const CallRecord& call) {
  const int hour = call.startHour;
  if (hour >= 23 || hour <= 7) return 2;
  if (hour >= 19) return 1;
  const CalendarDate date{call.year, call.month, call.day};
  const DayClass day = dayClassOf(m.dayClass, m.settings.extraHolidays, date);
  if (day.saturday || day.holiday) return 1;
  return 0;
}

// Started units: the length divided by the unit, rounded up.
int32_t startedUnits(int32_t tenths, uint16_t unitTenths) {
  if (unitTenths == 0) return 0;
  return tenths / unitTenths + (tenths % unitTenths != 0 ? 1 : 0);
}

const NetworkEntry* networkOf(const Settings& settings, std::string_view name) {
  for (const NetworkEntry& entry : settings.networks) {
    // The first byte tells most names apart without a comparison call.
    if (name.size() >= entry.name.size() &&
        (entry.name.empty() || name[0] == entry.name[0]) &&
        name.starts_with(entry.name)) {
      return &entry;
    }
  }
  return nullptr;
}

void reportUnregistered(Monitor& m) {
  std::string text = "『" + m.record.serviceName + "』は未登録のＮＥＴです。";
  if (!m.settings.listUnregisteredNetworks) text += "　計測を省きました。";
  pagedLine(m, text);
}

// ASCII-NET: the first five hours of the month are free; a call that
// crosses them has its own first five hours free.
void priceAsciiNet(MonthTotals& totals, CallRecord& call, int32_t tenths,
                   uint16_t unitTenths) {
  const int32_t callSeconds = tenths / 10;
  const bool allowanceLeft = totals.asciiNetSeconds < kAsciiNetFreeSeconds;
  int32_t countedSeconds = callSeconds;
  if (allowanceLeft && callSeconds < kAsciiNetFreeSeconds) {
    call.asciiNetCharge = 0;
  } else {
    int32_t charged = tenths;
    if (allowanceLeft) {
      charged = tenths - kAsciiNetFreeSeconds * 10;
      if (charged == 0) {
        // A call of exactly five hours is charged as one tenth beyond
        // them: one unit, and one second more on the month's time.
        charged = 10;
        countedSeconds = kAsciiNetFreeSeconds + 1;
      }
    }
    call.asciiNetCharge = 2 * startedUnits(charged, unitTenths);
  }
  totals.asciiNetSeconds += countedSeconds;
}

}  // namespace

void priceCall(Monitor& m) {
  CallRecord& call = m.record;
  MonthTotals& totals = m.totals;
  call.dialQ2Charge = 0;
  call.otherCharge = 0;
  call.asciiNetCharge = 0;
  call.niftyCharge = 0;
  call.sCharge = 0;
  call.teleJozuEligible = true;
  call.lateNightEligible = true;
  call.ttnetBand = false;
  int32_t phoneUnits = 0;

  const NetworkEntry* network = networkOf(m.settings, call.serviceName);
  if (network == nullptr) {
    if ((call.charge == 0 && m.reader.currentFormat == kAccessLog) ||
        m.settings.listUnregisteredNetworks) {
      reportUnregistered(m);
    }
    return;
  }

  const int band = timeBandOf(m, call);
  int32_t tenths =
      secondsOf(call.durationHours, call.durationMinutes, call.durationSeconds) * 10;
  if (tenths > 0) {
    // ET.REC durations are taken as they are; the other logs get the time
    // to connect added.
    if (m.reader.currentFormat != kEtRec) tenths += m.settings.connectAllowance * 10;

    const bool earlyMorning = call.startHour >= 3 && call.startHour <= 7;
    for (const RateGroup& group : network->groups) {
      const uint16_t unit = group.unitTenths[band];
      const int32_t units = startedUnits(tenths, unit);
      switch (group.classCode) {
        case kClassDialQ2:
          call.dialQ2Charge = units;
          totals.dialQ2Count++;
          break;
        case kClassOther:
          call.otherCharge = units;
          totals.otherCount++;
          break;
        case kClassS:
          call.teleJozuEligible = false;
          call.lateNightEligible = true;
          call.sCharge += units;
          break;
        case kClassAsciiNet:
          priceAsciiNet(totals, call, tenths, unit);
          totals.asciiNetCount++;
          break;
        case kClassNiftyB:
          totals.niftyCount++;
          call.niftyCharge = perMinuteCharge(tenths, earlyMorning ? 8 : 10);
          break;
        case kClassNiftyC:
          totals.niftyCount++;
          call.niftyCharge = perMinuteCharge(tenths, earlyMorning ? 20 : 25);
          break;
        case kClassTtnet:
          call.teleJozuEligible = false;
          call.lateNightEligible = false;
          call.ttnetBand = true;
          totals.ttnetCount++;
          totals.ttnetCharge += units * 10;
          totals.ttnetSeconds += tenths / 10;  // connection time, as for ASCII-NET
          break;
        case kClassTelephone:
          if (unit == 0) break;
          phoneUnits += units;
          // 180 s and 240 s a unit are the local-area tariff by day and by
          // night; TeleWise discounts only the calls beyond it.
          if (unit != 1800 && unit != 2400) {
            totals.teleWiseCount++;
            totals.teleWiseAmount += units * 10;
          }
          break;
        default:
          break;
      }
    }
  }

  call.dialQ2Charge *= 10;
  call.otherCharge *= 10;
  call.asciiNetCharge *= 10;
  call.sCharge *= 10;
  totals.otherCharge += call.otherCharge;
  totals.dialQ2Amount += call.dialQ2Charge;
  totals.asciiNetCharge += call.asciiNetCharge;
  totals.niftyCharge += call.niftyCharge;
  totals.sCharge += call.sCharge;
  call.charge = phoneUnits * 10;
}

int32_t perMinuteCharge(int32_t tenths, int32_t pricePerMinute) {
  const int32_t seconds = tenths / 10;
  const int32_t minutes = seconds / 60;
  return minutes * pricePerMinute + (seconds % 60 != 0 ? pricePerMinute : 0);
}

}  // namespace yrn
