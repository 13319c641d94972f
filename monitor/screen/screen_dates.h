// Dates as the screens write them.
#pragma once

#include <cstdint>
#include <string>

#include "common/date.h"

namespace yrn {

// The last two digits of the year (its third and fourth characters), in 2
// columns.
std::string shortYear(uint16_t year);

// yy.mm.dd
std::string shortDate(common::Date date);

}  // namespace yrn
