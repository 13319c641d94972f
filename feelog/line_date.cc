/*
 * Dates a log line in two stages. The format whose marks the line holds gives the date first; a
 * line that gets none that way falls back to the first row it merely resembles. The fallback cuts
 * out that row's date columns, turns them into digits in the order year, month, day, and reads the
 * numbers from those.
 */
#include "feelog/line_date.h"

#include <algorithm>

#include "common/display.h"
#include "common/month_name.h"
#include "common/text.h"
#include "feelog/line_cutter.h"
#include "feelog/line_parser.h"
#include "feelog/log_formats.h"

namespace feelog {

using namespace common;

namespace {

// Columns count from 1 with both ends included, so `want` must not be empty: its end would fall
// before its start.
bool colIs(std::string_view text, size_t a, std::string_view want) {
  return columns(text, a, a + want.size() - 1) == want;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool beginsWithYear(std::string_view text) {
  return text.size() >= 4 && isDigit(text[0]) && isDigit(text[1]) && isDigit(text[2]) &&
         isDigit(text[3]);
}

// Exactly `width` bytes: the columns, filled with "0" where the text ends.
std::string fixed(std::string_view text, size_t a, size_t b) {
  std::string s(columns(text, a, b));
  // A field that stops early keeps its width: "1993/03" has no day, which becomes "00".
  s.resize(b - a + 1, '0');
  return s;
}

int number(std::string_view digits) { return textToNumber(digits); }

}  // namespace

bool dateFromDigits(std::string_view digits, Date& date) {
  // Both checks come before the first write, so a refused text leaves `date` as it was.
  if (digits.size() != 6 && digits.size() != 8) return false;
  for (char c : digits) {
    if (!isDigit(c)) return false;
  }
  // Month and day are the last four digits: "930301" gives y = 2, so the month starts at 2 and the
  // day at 4.
  size_t y = digits.size() - 4;  // length of the year
  const int year = number(digits.substr(0, y));
  date.year = static_cast<uint16_t>(y == 2 ? fullYearOf(year) : year);
  date.month = static_cast<uint8_t>(number(digits.substr(y, 2)));
  date.day = static_cast<uint8_t>(number(digits.substr(y + 2, 2)));
  return true;
}

std::string normaliseDate(std::string_view field) {
  std::string date;
  bool twoDigitYear = true;
  // Tested first because "1993/03/01 12:34" also has a colon in column 14 and would pass for the
  // weekday shape.
  if (beginsWithYear(field)) {
    date = fixed(field, 1, 4) + fixed(field, 6, 7) + fixed(field, 9, 10);
  } else if (colIs(field, 14, ":")) {
    // Wed Mar 03 12:34:56 1993
    std::string month = rightFitWith(decimalText(monthFromName(columns(field, 5, 7))), '0', 2);
    date = fixed(field, 21, 24) + month + fixed(field, 9, 10);
  } else if (colIs(field, 3, "-") || colIs(field, 3, "/")) {
    date = fixed(field, 1, 2) + fixed(field, 4, 5) + fixed(field, 7, 8);
    // Taken from the field itself, before blanks turn into zeros: afterwards " 3/03/01" would look
    // like the year 03.
    twoDigitYear = isDigit(field[0]) && isDigit(field[1]);
  } else {
    date = "000000";
  }
  // Runs before the compare with "000000", so "--/--/--" gets no "19" in front and still counts as
  // no date.
  for (char& c : date) {
    if (!isDigit(c)) c = '0';
  }
  // Two digits are a year of 1980 to 2079; any other year field is read as
  // "19" and its text.
  if (!twoDigitYear && date != "000000") date = "19" + date;
  return date;
}

namespace {

// A row with neither a leading year nor a mark resembles nothing.
bool resembles(std::string_view line, const Resemblance& r) {
  return r.yearFirst ? beginsWithYear(line) : r.marks.count != 0 && holds(line, r.marks);
}

}  // namespace

LineDate dateOfOtherLine(std::string_view head) {
  LineDate result;
  for (const uint8_t code : kTestOrder) {
    const Resemblance& r = kLogFormats[code].resemblance;
    if (r.date.first == 0 || !resembles(head, r)) continue;
    const std::string digits = normaliseDate(columns(head, r.date.first, r.date.last));
    // The first resembling row decides: zeros end the search, and later rows are not tried.
    if (digits.find_first_not_of('0') == std::string::npos) return result;
    result.dated = dateFromDigits(digits, result.date);
    return result;
  }
  return result;
}

LineDate lineDate(std::string_view line) {
  const std::string_view head = line.substr(0, std::min(line.size(), kMaxLineBytes));
  LineDate found;
  // 0 also comes back for a line that holds a format's marks but lacks its month name; that line
  // goes to the fallback too.
  found.dated = formatAndDateOf(head, found.date) != 0;
  return found.dated ? found : dateOfOtherLine(head);
}

}  // namespace feelog
