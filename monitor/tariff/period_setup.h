// The accounting period of today, set up once at start from the settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "monitor/config/settings.h"
#include "monitor/tariff/month_calendar.h"
#include "platform/console.h"

namespace yrn {

// True when the start day is 1 to 31 and every explicit start date names a
// month and a day of it ("02/29" included).
bool periodSettingsValid(uint8_t startDay,
                         const std::vector<std::string>& startDates);

// The period that contains `today`. Settings that name no date give the
// calendar month instead, and one line on the console says so.
MonthCalendar setUpPeriod(const Settings& settings, common::Date today,
                          common::Console& console);

// The period of the settings that contains the date, as setUpPeriod gives
// it, without a word.
MonthCalendar periodContaining(const Settings& settings, common::Date date);

}  // namespace yrn
