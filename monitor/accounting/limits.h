// The tax rule and the days left, shared by the pass, the screen and the
// report.
#pragma once

#include <cstdint>

#include "monitor/tariff/month_calendar.h"
#include "monitor/driver/run_state.h"

namespace yrn {
using namespace common;

// x plus its consumption tax, truncated toward zero: x + Trunc(x × rate / 100).
int32_t withTax(int32_t x, uint8_t taxRate);

// Days of the period after `today`.
uint16_t daysLeft(const MonthCalendar& calendar, DateValue today);

}  // namespace yrn
