// A charged network registered in YRN.CFG.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "monitor/config/network_classes.h"

namespace yrn {

struct RateGroup {
  // Tenths of a second per unit for weekday daytime; evening and weekend
  // daytime; late night and early morning.
  std::array<uint16_t, 3> unitTenths{};
  NetworkClass classCode = kClassTelephone;
};

constexpr size_t kMaxNetworkName = 22;
constexpr size_t kMaxNetworks = 100;

struct NetworkEntry {
  std::string name;  // at most 22 bytes; matched at the start of a service name
  std::array<RateGroup, 3> groups{};
  // The groups that can price a call: those after the last of them are
  // telephone groups of no units, which price nothing.
  uint8_t groupCount = 3;
};

}  // namespace yrn
