// Callable time left today in each distance band.
#pragma once

#include <cstdint>

#include "common/date.h"
#include "monitor/config/settings.h"
#include "monitor/tariff/callable_time.h"

namespace yrn {

// Fills `callable` for `amount` yen at the moment (today, hour): the class
// of the moment, and the seconds the whole 10-yen units of the amount buy
// in each distance band at the tariff of the moment. Does nothing while the
// band table is not configured.
void computeCallableTime(const Settings& settings, CallableTime& callable,
                         int32_t amount, common::Date today, int hour);

}  // namespace yrn
