// One parsed fee-log line: the call with its date, times, charges and the
// flags of the discount bands. A single instance is filled in place by the
// reader; fields keep their values from one line to the next unless set.
#pragma once

#include <cstdint>
#include <string>

namespace yrn {

struct CallRecord {
  std::string line;         // as read, at most 255 bytes
  std::string serviceName;  // the name or number called, with its blanks
  uint16_t year = 0;        // four digits
  uint8_t month = 0;
  uint8_t day = 0;
  uint8_t startHour = 0, startMinute = 0, startSecond = 0;
  uint8_t endHour = 0, endMinute = 0, endSecond = 0;
  uint8_t durationHours = 0, durationMinutes = 0, durationSeconds = 0;
  int32_t charge = 0;  // telephone charge, yen
  bool valid = false;  // the line was recognised as a call
  // Network charges of this call by class, yen.
  int32_t dialQ2Charge = 0, otherCharge = 0, asciiNetCharge = 0,
          niftyCharge = 0, sCharge = 0;
  bool teleJozuEligible = false;
  bool lateNightEligible = false;
  bool ttnetBand = false;
  bool inPeriod = false;  // the call lies in the accounting month
};

// Format codes: positions in KnownFeeLogNames.
enum FeeFormat : uint8_t {
  kUnknownFormat = 0,
  kWtermTel = 1,
  kParvoxTel = 2,
  kMobarTel = 3,
  kEtRec = 4,
  kKtTel = 5,
  kAccessLog = 6,
  kMylogDat = 7,
  kKtxLog = 8,
  kPhoneTxt = 9,
};

}  // namespace yrn
