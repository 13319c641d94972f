// The accounting period of today, set up once at start from the settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// True when the start day is 1 to 31 and every explicit start date names a
// month and a day of it ("02/29" included).
bool periodSettingsValid(uint8_t startDay,
                         const std::vector<std::string>& startDates);

// m.calendar := the period that contains m.run.today. Settings that name no
// date give the calendar month instead, and one line says so.
void setUpPeriod(Monitor& m);

}  // namespace yrn
