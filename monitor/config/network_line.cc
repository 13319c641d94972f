#include "monitor/config/network_line.h"

#include <utility>

#include "common/text.h"
#include "common/wrap.h"

namespace yrn {

using common::digitsOnly;
using common::fieldOf;
using common::startsDoubleByte;
using common::textToNumber;
using common::toUpperSjis;
using common::wrap32;

namespace {

struct ClassLetter {
  char letter;
  uint16_t classCode;
};

// In order of precedence: a later letter wins over an earlier one.
constexpr ClassLetter kClassLetters[] = {
    {'Q', kClassDialQ2},   {'X', kClassOther}, {'S', kClassS},
    {'A', kClassAsciiNet}, {'T', kClassTtnet}, {'B', kClassNiftyB},
    {'C', kClassNiftyC}};

bool holdsLetter(std::string_view text, char letter) {
  for (size_t i = 0; i < text.size(); ++i) {
    // The second byte of ア is "A": only whole characters count.
    if (startsDoubleByte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    if (text[i] == letter) return true;
  }
  return false;
}

uint16_t unitOf(std::string_view field) {
  return static_cast<uint16_t>(textToNumber(digitsOnly(field)));
}

}  // namespace

uint16_t classOfField(std::string_view field) {
  const std::string upper = toUpperSjis(field);
  uint16_t classCode = kClassTelephone;
  for (const ClassLetter& c : kClassLetters) {
    if (holdsLetter(upper, c.letter)) classCode = c.classCode;
  }
  return classCode;
}

NetworkEntry parseNetworkLine(std::string_view line) {
  NetworkEntry entry;
  entry.name = fieldOf(line, 1).substr(0, kMaxNetworkName);
  for (int g = 0; g < 3; ++g) {
    RateGroup& group = entry.groups[g];
    for (int i = 0; i < 3; ++i) {
      group.unitTenths[i] = unitOf(fieldOf(line, 3 * g + 2 + i));
    }
    group.classCode = classOfField(fieldOf(line, 3 * g + 4));
  }
  return entry;
}

void applyNetworkLine(Settings& settings, std::string_view line,
                      ConfigReading& reading) {
  Settings& s = settings;
  if (s.networks.size() >= kMaxNetworks) {
    reading.droppedNetworks++;
    return;
  }
  NetworkEntry entry = parseNetworkLine(line);
  for (const RateGroup& group : entry.groups) {
    if (group.classCode == kClassAsciiNet && !s.asciiNetRegistered) {
      // The month's counts start from the ASCII-NET fee once it is
      // registered; with other charges summed it is part of the base charge.
      if (s.sumOtherCharges) s.baseCharge = wrap32(int64_t{s.baseCharge} + kAsciiNetBaseFee);
      s.asciiNetRegistered = true;
    }
    if (group.classCode == kClassNiftyB || group.classCode == kClassNiftyC) {
      s.niftyRegistered = true;
    }
  }
  s.networks.push_back(std::move(entry));
}

}  // namespace yrn
