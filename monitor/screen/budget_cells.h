// The label/value cells of the budget and today groups and the
// callable-time block. Every cell is 34 columns (colour sequences not
// counted); colour output when Settings.escDisplay is on, else the plain
// form that marks warnings with ▲.
#pragma once

#include <string>

#include "common/pager.h"
#include "monitor/accounting/status_figures.h"

namespace yrn {

std::string accessCountCell(const StatusView& v);
std::string budgetCell(const StatusView& v);
std::string baseChargeCell(const StatusView& v);
std::string taxCell(const StatusView& v);
// Over (reaching the budget counts) shows red, or ▲ in plain output.
std::string totalCell(const StatusView& v);
// A negative limit is shown as 0 in the warning form.
std::string tomorrowLimitCell(const StatusView& v);
std::string forecastCell(const StatusView& v);
// Totals and tax as they would be with the subscribed discount plans.
std::string teleJozuTotalCell(const StatusView& v);
std::string teleJozuTaxCell(const StatusView& v);
std::string teleWiseTotalCell(const StatusView& v);
std::string teleWiseTaxCell(const StatusView& v);
// A negative limit is shown as a full-width 0 in the warning form.
std::string todayLimitCell(const StatusView& v);
// Over only above today's limit; equal to it is not over.
std::string todayUsageCell(const StatusView& v);

// Four lines through the pager: the class of the moment, the callable
// time of the ten distance bands and what is left of today's limit.
void writeCallableTimeBlock(common::Pager& pager, const StatusView& v);

}  // namespace yrn
