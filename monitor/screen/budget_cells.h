// The label/value cells of the budget and today groups, the month forecast
// and the callable-time block. Every cell is 34 columns (colour sequences
// not counted); colour output when Settings.escDisplay is on, else the
// plain form that marks warnings with ▲.
#pragma once

#include <cstdint>
#include <string>

#include "monitor/driver/monitor.h"
#include "monitor/driver/run_state.h"

namespace yrn {
using namespace common;

// Days of the period up to and including `today`; never below 1, so the
// extrapolations below always divide by a day count.
int32_t elapsedDays(const MonthCalendar& calendar, DateValue today);

// Up to the next multiple of ten yen: v div 10 × 10 + 10 unless v mod 10
// is 0 (div truncating toward zero).
int32_t roundUpToTen(int64_t v);

// The month-end forecast with tax: the usage beyond the base charge
// scaled to the days left after `today`, rounded up to ten yen; 0 while
// the total is 0.
int32_t monthForecast(const Monitor& m, DateValue today);

// The figures of the cells, as numbers: tax and totals with tax (also as
// they would be with the subscribed TeleJozu and TeleWise plans), today's
// usage with tax, and what is left of today's limit, down to ten yen and
// never below 0.
int32_t taxOfTotal(const Monitor& m);
int32_t totalWithTax(const Monitor& m);
int32_t teleJozuTotal(const Monitor& m);
int32_t teleJozuTax(const Monitor& m);
int32_t teleWiseTotal(const Monitor& m);
int32_t teleWiseTax(const Monitor& m);
int32_t todayWithTax(const Monitor& m);
int32_t remainingToday(const Monitor& m);

std::string accessCountCell(const Monitor& m);
std::string budgetCell(const Monitor& m);
std::string baseChargeCell(const Monitor& m);
std::string taxCell(const Monitor& m);
// Over (reaching the budget counts) shows red, or ▲ in plain output.
std::string totalCell(const Monitor& m);
// A negative limit is shown as 0 in the warning form.
std::string tomorrowLimitCell(const Monitor& m);
std::string forecastCell(const Monitor& m, DateValue today);
// Totals and tax as they would be with the subscribed discount plans.
std::string teleJozuTotalCell(const Monitor& m);
std::string teleJozuTaxCell(const Monitor& m);
std::string teleWiseTotalCell(const Monitor& m);
std::string teleWiseTaxCell(const Monitor& m);
// A negative limit is shown as a full-width 0 in the warning form.
std::string todayLimitCell(const Monitor& m);
// Over only above today's limit; equal to it is not over.
std::string todayUsageCell(const Monitor& m);

// Four lines through the pager: the class of the moment, the callable
// time of the ten distance bands and what is left of today's limit.
void writeCallableTimeBlock(Monitor& m);

}  // namespace yrn
