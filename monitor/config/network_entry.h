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
};

}  // namespace yrn
