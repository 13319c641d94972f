// Callable time left today in each distance band.
#pragma once

#include <cstdint>
#include <string>

#include "monitor/config/settings.h"
#include "monitor/tariff/callable_time.h"
#include "common/date.h"

namespace yrn {

// Time band and TeleJozu mark of the hour: "00", "10", "11" or "21".
std::string bandCodeNow(int hour);

// Fills `callable` for `amount` yen at the moment (today, hour); does
// nothing while the band table is not configured.
void computeCallableTime(const Settings& settings, CallableTime& callable,
                         int32_t amount, common::Date today, int hour);

}  // namespace yrn
