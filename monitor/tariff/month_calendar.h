// The first and last day of an accounting month.
#pragma once

#include "common/date.h"

namespace yrn {

struct MonthCalendar {
  common::Date start;
  common::Date end;
  bool operator==(const MonthCalendar&) const = default;
};

}  // namespace yrn
