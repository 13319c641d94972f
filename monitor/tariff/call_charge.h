// Pricing a call of a registered network.
#pragma once

#include <cstdint>

#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// Prices m.record with the first registered network whose name begins its
// service name. Replaces the logged charge, fills the network charges and
// band flags of the call, and adds to the month's network sums. A call of no
// registered network keeps its logged charge (and may be reported).
void priceCall(Monitor& m);

// Whole minutes times the price, plus one more price for started seconds.
int32_t perMinuteCharge(int32_t tenths, int32_t pricePerMinute);

}  // namespace yrn
