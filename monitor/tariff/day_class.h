// The day class of a call's date (holiday, Saturday), remembered per day of
// the month: the logs are read in turn, each in date order, so nearly every
// call asks for a date one of the calls before it asked for.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/date.h"

namespace yrn {

struct DayClass {
  bool holiday = false;   // isHoliday: Sunday, national, temporary, substitute
  bool saturday = false;  // dayOfWeek 6
};

struct DayClassCache {
  struct Entry {
    bool known = false;
    common::Date date;
    DayClass dayClass;
  };
  std::array<Entry, 32> byDay;  // by the day of the month
  std::string extraHolidays;    // the list the entries were worked out with
};

// The class of the date under the temporary-holiday list; the same answer
// as isHoliday and dayOfWeek, worked out again only for another date or list.
DayClass dayClassOf(DayClassCache& cache, std::string_view extraHolidays,
                    common::Date date);

}  // namespace yrn
