// The date of a fee-log line as the divider reads it: by the date columns of
// its format, or of the format it resembles.
#pragma once

#include <string>
#include <string_view>

#include "common/date.h"
#include "feelog/line_cutter.h"
#include "feelog/line_parser.h"

namespace feelog {

struct LineDate {
  bool dated = false;  // false: no test recognised a date on the line
  common::Date date;
};

// Six digits yymmdd (00 to 79 are 2000 to 2079, 80 to 99 1980 to 1999) or
// eight digits yyyymmdd. False for any other text.
bool dateFromDigits(std::string_view digits, common::Date& date);

// A date field of one of the shapes fee logs write, as digits: yyyymmdd for
// a four-digit year (1993/03/01, Wed Mar 03 12:34:56 1993), yymmdd for a
// two-digit one (93-03-01, 93/03/01), "000000" for any other shape. Every
// byte that is not a digit becomes "0", so 93/ 3/ 1 gives 930301; a year
// field that is not two digits is read with "19" in front ( 3/03/01 gives
// 19030301).
std::string normaliseDate(std::string_view field);

// A line of no format, dated by the date field of the first format it
// resembles (in the order of the tests, log_formats.h); undated when none
// fits or its date is all zeros.
LineDate dateOfOtherLine(std::string_view line);

// A line of a format has the date the parser reads from it; any other is
// dated as dateOfOtherLine dates it. Only the first 255 bytes count.
LineDate lineDate(std::string_view line);

}  // namespace feelog
