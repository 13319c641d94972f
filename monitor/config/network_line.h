// Network lines of YRN.CFG: a charged network and its three rate groups.
#pragma once

#include <cstdint>
#include <string_view>

#include "monitor/config/config_line.h"
#include "monitor/config/network_entry.h"
#include "monitor/config/settings.h"

namespace yrn {

// The class a rate field names: of the letters Q, X, S, A, T, B and C (any
// case), the one latest in that order that the field holds; 0 for none.
// Letters are looked for among the single-byte characters only.
uint16_t classOfField(std::string_view field);

// The entry a line describes: field 1 (cut to 22 bytes) is the name; fields
// 3g+2 to 3g+4 give the unit lengths of group g, each cut to its digits,
// and field 3g+4 also its class letter.
NetworkEntry parseNetworkLine(std::string_view line);

// Registers the line's network (a full store of 100 counts the line as
// dropped instead). The first class-A group of the run marks ASCII-NET
// registered (the month's ASCII-NET sum then starts from its fee) and adds
// that fee to baseCharge when sumOtherCharges is on; a class-B or class-C
// group marks NiftyServe registered.
void applyNetworkLine(Settings& settings, std::string_view line,
                      ConfigReading& reading);

}  // namespace yrn
