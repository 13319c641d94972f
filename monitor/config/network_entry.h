// A charged network registered in YRN.CFG.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace yrn {

// What a rate group prices.
enum NetworkClass : uint16_t {
  kClassTelephone = 0,
  kClassDialQ2 = 2,    // Q
  kClassOther = 3,     // X
  kClassS = 4,         // S
  kClassAsciiNet = 5,  // A
  kClassTtnet = 6,     // T
  kClassNiftyB = 7,    // B
  kClassNiftyC = 8,    // C
};

struct RateGroup {
  // Tenths of a second per unit for weekday daytime; evening and weekend
  // daytime; late night and early morning.
  std::array<uint16_t, 3> unitTenths{};
  uint16_t classCode = kClassTelephone;
};

constexpr size_t kMaxNetworkName = 22;
constexpr size_t kMaxNetworks = 100;

// The monthly fee of ASCII-NET, charged whether it is used or not: once a
// class-A network is registered, every count of a month starts from it.
constexpr int32_t kAsciiNetBaseFee = 2000;

struct NetworkEntry {
  std::string name;  // at most 22 bytes; matched at the start of a service name
  std::array<RateGroup, 3> groups{};
};

}  // namespace yrn
