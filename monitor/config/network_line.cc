/*
 * Turns a network line into an entry of the settings. applyNetworkLine first makes sure there is
 * room, then has parseNetworkLine split the line into a name and three groups, whose classes come
 * from classOfField. The classRegistered flags last from line to line, so the order of the lines
 * decides whether a monthly fee reaches the base charge.
 */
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

NetworkClass classOfField(std::string_view field) {
  const std::string upper = toUpperSjis(field);
  NetworkClass named = kClassTelephone;
  for (uint8_t c = 0; c < kNetworkClassCount; ++c) {
    const char letter = kNetworkClasses[c].letter;
    // The loop runs on after a match so that a later row overwrites an earlier one: "AQ" gives Q
    // at row 1, then A at row 4.
    if (letter != 0 && holdsLetter(upper, letter)) named = static_cast<NetworkClass>(c);
  }
  return named;
}

NetworkEntry parseNetworkLine(std::string_view line) {
  NetworkEntry entry;
  entry.name = fieldOf(line, 1).substr(0, kMaxNetworkName);
  for (int g = 0; g < 3; ++g) {
    RateGroup& group = entry.groups[g];
    for (int i = 0; i < 3; ++i) {
      // For g = 1 these are fields 5, 6 and 7; field 7 is read again below for the class.
      group.unitTenths[i] = unitOf(fieldOf(line, 3 * g + 2 + i));
    }
    group.classCode = classOfField(fieldOf(line, 3 * g + 4));
  }
  // Only groups at the end are dropped. An empty group before one that prices stays, so the
  // positions in the line are kept.
  while (entry.groupCount > 0) {
    const RateGroup& last = entry.groups[entry.groupCount - 1];
    if (last.classCode != kClassTelephone || last.unitTenths != std::array<uint16_t, 3>{}) break;
    --entry.groupCount;
  }
  return entry;
}

void applyNetworkLine(Settings& settings, std::string_view line,
                      ConfigReading& reading) {
  Settings& s = settings;
  // Tested before parsing, so a dropped line neither registers a class nor adds a fee.
  if (s.networks.size() >= kMaxNetworks) {
    reading.droppedNetworks++;
    return;
  }
  NetworkEntry entry = parseNetworkLine(line);
  for (const RateGroup& group : entry.groups) {
    const NetworkClass sums = sumsOf(group.classCode);
    if (s.classRegistered[sums]) continue;
    // Set even while summing is off: a class first met then adds no fee later.
    s.classRegistered[sums] = true;
    // A monthly fee is one of the other charges: with them summed, it is
    // part of the base charge from the line that registers its class on.
    const int32_t fee = kNetworkClasses[sums].monthlyFee;
    if (fee != 0 && s.sumOtherCharges) s.baseCharge = wrap32(int64_t{s.baseCharge} + fee);
  }
  s.networks.push_back(std::move(entry));
}

}  // namespace yrn
