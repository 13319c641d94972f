// The tax rule and the days of the period, shared by the pass, the figures of
// the screen and the report.
#pragma once

#include <cstdint>

#include "common/date.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// x plus its consumption tax, truncated toward zero: x + Trunc(x × rate / 100),
// wrapping as the 32-bit sums do.
int32_t withTax(int32_t x, uint8_t taxRate);

// Days of the period after `today`.
uint16_t daysLeft(const MonthCalendar& calendar, common::Date today);

// Days of the period up to and including `today`, as the forecast counts
// them: the start month from its start day to its end (a negative count when
// the month lacks that day: 12 days on 14 March for a period from 31
// February), then the days of today's month; never below 1, so the
// extrapolations to the period's end always divide by a day count.
int32_t elapsedDays(const MonthCalendar& calendar, common::Date today);

}  // namespace yrn
