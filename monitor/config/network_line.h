// Network lines of YRN.CFG: a charged network and its three rate groups.
#pragma once

#include <cstdint>
#include <string_view>

#include "monitor/config/config_line.h"
#include "monitor/config/network_entry.h"
#include "monitor/config/settings.h"

namespace yrn {

// The class a rate field names: of the classes whose letter (in either
// case) the field holds, the one latest in kNetworkClasses; the telephone
// for none. Letters are looked for among the single-byte characters only.
NetworkClass classOfField(std::string_view field);

// The entry a line describes: field 1 (cut to 22 bytes) is the name; fields
// 3g+2 to 3g+4 give the unit lengths of group g, each cut to its digits,
// and field 3g+4 also its class letter.
NetworkEntry parseNetworkLine(std::string_view line);

// Registers the line's network (a full store of 100 counts the line as
// dropped instead) and marks the classes of its groups registered (by the
// class whose sums they share). The first group of a class with a monthly
// fee adds that fee to baseCharge when sumOtherCharges is on; the month's
// sum of the class starts from it anyway.
void applyNetworkLine(Settings& settings, std::string_view line,
                      ConfigReading& reading);

}  // namespace yrn
