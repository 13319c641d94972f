#include "feelog/line_date.h"

#include <algorithm>

#include "common/display.h"
#include "common/month_name.h"
#include "common/text.h"
#include "feelog/call_record.h"
#include "feelog/line_parser.h"

namespace sab_len {

using namespace common;

namespace {

// Columns a to b (from 1), shorter or empty past the end of the text.
std::string_view cols(std::string_view text, size_t a, size_t b) {
  if (a > text.size()) return {};
  return text.substr(a - 1, b - a + 1);
}

bool colIs(std::string_view text, size_t a, std::string_view want) {
  return cols(text, a, a + want.size() - 1) == want;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly `width` bytes: the columns, filled with "0" where the text ends.
std::string fixed(std::string_view text, size_t a, size_t b) {
  std::string s(cols(text, a, b));
  s.resize(b - a + 1, '0');
  return s;
}

int number(std::string_view digits) { return textToNumber(digits); }

}  // namespace

bool dateFromDigits(std::string_view digits, Date& date) {
  if (digits.size() != 6 && digits.size() != 8) return false;
  for (char c : digits) {
    if (!isDigit(c)) return false;
  }
  size_t y = digits.size() - 4;  // length of the year
  const int year = number(digits.substr(0, y));
  date.year = static_cast<uint16_t>(y == 2 ? fullYearOf(year) : year);
  date.month = static_cast<uint8_t>(number(digits.substr(y, 2)));
  date.day = static_cast<uint8_t>(number(digits.substr(y + 2, 2)));
  return true;
}

bool cutOffFromDigits(std::string_view digits, Date& date) {
  return dateFromDigits(digits, date) && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= 31;
}

std::string normaliseDate(std::string_view field) {
  std::string date;
  bool twoDigitYear = true;
  bool fourDigitYear = field.size() >= 4 && isDigit(field[0]) && isDigit(field[1]) &&
                       isDigit(field[2]) && isDigit(field[3]);
  if (fourDigitYear) {
    date = fixed(field, 1, 4) + fixed(field, 6, 7) + fixed(field, 9, 10);
  } else if (colIs(field, 14, ":")) {
    // Wed Mar 03 12:34:56 1993
    std::string month = rightFitWith(decimalText(monthFromName(cols(field, 5, 7))), '0', 2);
    date = fixed(field, 21, 24) + month + fixed(field, 9, 10);
  } else if (colIs(field, 3, "-") || colIs(field, 3, "/")) {
    date = fixed(field, 1, 2) + fixed(field, 4, 5) + fixed(field, 7, 8);
    twoDigitYear = isDigit(field[0]) && isDigit(field[1]);
  } else {
    date = "000000";
  }
  for (char& c : date) {
    if (!isDigit(c)) c = '0';
  }
  // Two digits are a year of 1980 to 2079; any other year field is read as
  // "19" and its text.
  if (!twoDigitYear && date != "000000") date = "19" + date;
  return date;
}

namespace {

// A line of no fee-log format, dated by the columns of the formats it
// resembles; out of line, so that the common case keeps few registers.
[[gnu::noinline]] LineDate dateOfOtherLine(std::string_view head) {
  LineDate result;
  std::string_view field;
  bool fourDigitYear = head.size() >= 4 && isDigit(head[0]) && isDigit(head[1]) &&
                       isDigit(head[2]) && isDigit(head[3]);
  if (colIs(head, 41, "yen")) {
    field = cols(head, 1, 24);
  } else if (fourDigitYear) {
    field = cols(head, 1, 10);
  } else if (colIs(head, 25, "-")) {
    field = cols(head, 23, 30);
  } else if (colIs(head, 9, "(") && colIs(head, 25, "[")) {
    field = cols(head, 1, 8);
  } else if (colIs(head, 45, ":") && colIs(head, 60, " ")) {
    field = cols(head, 34, 41);
  } else if (colIs(head, 3, "/") && colIs(head, 16, ":") && colIs(head, 25, ":") &&
             colIs(head, 40, "円")) {
    field = cols(head, 1, 8);
  } else {
    return result;
  }
  std::string digits = normaliseDate(field);
  if (digits.find_first_not_of('0') == std::string::npos) return result;
  result.dated = dateFromDigits(digits, result.date);
  return result;
}

}  // namespace

LineDate lineDate(std::string_view line) {
  std::string_view head = line.substr(0, std::min(line.size(), kMaxTextBytes));
  const uint8_t format = yrn::detectFormat(head);
  if (format == yrn::kUnknownFormat) return dateOfOtherLine(head);
  // Only the date is needed: no call record, no copy of the name.
  return {true, yrn::feeLineDate(head, format)};
}

}  // namespace sab_len
