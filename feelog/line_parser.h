// Recognising a fee-log line and cutting it into the call record, by the
// rows of the formats (log_formats.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/date.h"
#include "feelog/call_record.h"
#include "feelog/log_formats.h"

namespace feelog {

// The code of the line's format: the first format, in the order of the
// tests, whose marks the line holds; 0 when none does. A line that holds a
// format's marks but no month name where the format has one is of no
// format: it cannot be dated.
uint8_t detectFormat(std::string_view line);

// The rows as the recogniser reads them, in the order of the tests: the
// marks at their offsets in the line, and the offsets of the date's fields.
struct Recognition {
  uint8_t code = 0;
  uint8_t reach = 0;  // of the marks
  uint8_t count = 0;
  struct Mark {
    uint8_t offset = 0;
    char byte = 0;
  };
  std::array<Mark, 8> marks{};
  uint8_t year = 0, month = 0, day = 0;
  uint8_t dateReach = 0;  // the last column of the date's fields
  bool twoDigitYear = false;
  bool monthByName = false;  // a line of no month name there is of no format
};

constexpr std::array<Recognition, kFormatCount> kRecognitions = [] {
  std::array<Recognition, kFormatCount> recognitions{};
  for (size_t i = 0; i < kFormatCount; ++i) {
    const LogFormat& f = kLogFormats[kTestOrder[i]];
    const Layout& l = f.layout;
    Recognition& r = recognitions[i];
    r.code = kTestOrder[i];
    r.reach = f.marks.reach;
    r.count = f.marks.count;
    for (uint8_t m = 0; m < f.marks.count; ++m) {
      r.marks[m] = {static_cast<uint8_t>(f.marks.marks[m].column - 1), f.marks.marks[m].byte};
    }
    r.year = static_cast<uint8_t>(l.year.first - 1);
    r.month = static_cast<uint8_t>(l.month.first - 1);
    r.day = static_cast<uint8_t>(l.day.first - 1);
    r.dateReach = std::max({l.year.last, l.month.last, l.day.last});
    r.twoDigitYear = l.yearForm == YearForm::TwoDigits;
    r.monthByName = l.monthForm == MonthForm::Name;
  }
  return recognitions;
}();
static_assert(std::all_of(kRecognitions.begin(), kRecognitions.end(),
                          [](const Recognition& r) { return r.count > 0; }),
              "every format is recognised by a mark at least");

// The value of each byte as a decimal digit; 0xFF for a byte that is none.
inline constexpr std::array<uint8_t, 256> kDigitValues = [] {
  std::array<uint8_t, 256> values{};
  values.fill(0xFF);
  for (int c = '0'; c <= '9'; ++c) values[static_cast<size_t>(c)] = static_cast<uint8_t>(c - '0');
  return values;
}();

// The two bytes read as a two-digit number, or -1 when they are not both
// digits.
inline int twoDigits(const char* text) {
  const unsigned tens = kDigitValues[static_cast<unsigned char>(text[0])];
  const unsigned ones = kDigitValues[static_cast<unsigned char>(text[1])];
  return (tens | ones) & 0x80 ? -1 : static_cast<int>(tens * 10 + ones);
}

// The two bytes read as a two-digit number, whatever they are; the values
// of both go into `digits`, which so gets its bit 0x80 from a byte that is
// no digit.
inline unsigned twoDigitsInto(const char* text, unsigned& digits) {
  const unsigned tens = kDigitValues[static_cast<unsigned char>(text[0])];
  const unsigned ones = kDigitValues[static_cast<unsigned char>(text[1])];
  digits |= tens | ones;
  return tens * 10 + ones;
}

// The date as nearly every line gives it, each of its columns a digit (the
// month, where the format names it, found already), on a line that holds
// its columns: false for any other line.
inline bool dateOfDigits(std::string_view line, const Recognition& d, int month,
                         common::Date& date) {
  if (line.size() < d.dateReach) return false;
  const char* text = line.data();
  unsigned digits = 0;
  const unsigned high = twoDigitsInto(text + d.year, digits);
  const unsigned day = twoDigitsInto(text + d.day, digits);
  unsigned year = 0;
  if (d.twoDigitYear) {
    year = static_cast<unsigned>(common::fullYearOf(static_cast<int>(high)));
  } else {
    year = high * 100 + twoDigitsInto(text + d.year + 2, digits);
  }
  if (!d.monthByName) month = static_cast<int>(twoDigitsInto(text + d.month, digits));
  if (digits & 0x80) return false;
  date.year = static_cast<uint16_t>(year);
  date.month = static_cast<uint8_t>(month);
  date.day = static_cast<uint8_t>(day);
  return true;
}

// The format of a line that holds the marks of `r` (0 for a line with no
// month name where the format names its month), and its date in `date`
// (all zero for 0).
uint8_t dateOfFormat(std::string_view line, const Recognition& r, common::Date& date);

// The same for the I-th format in the order of the tests, whose columns
// are known when the program is built: a date of digits is read here.
template <size_t I>
inline uint8_t dateOfFormatAt(std::string_view line, common::Date& date) {
  constexpr const Recognition& r = kRecognitions[I];
  if constexpr (!r.monthByName) {
    if (dateOfDigits(line, r, 0, date)) return r.code;
  }
  return dateOfFormat(line, r, date);
}

// True when the line holds every mark of the I-th format in the order of
// the tests. The marks of each format are known when the program is built,
// so that each test is a few byte compares.
template <size_t I>
inline bool holdsMarksOf(std::string_view line) {
  constexpr const Recognition& r = kRecognitions[I];
  if (line.size() < r.reach) return false;
  for (uint8_t m = 0; m < r.count; ++m) {
    if (line[r.marks[m].offset] != r.marks[m].byte) return false;
  }
  return true;
}

template <size_t... I>
inline uint8_t formatAndDateIn(std::string_view line, common::Date& date,
                               std::index_sequence<I...>) {
  uint8_t format = 0;
  (void)((holdsMarksOf<I>(line) && (format = dateOfFormatAt<I>(line, date), true)) || ...);
  return format;
}

// detectFormat, with the date of a line of a format in `date`, which is
// left alone for a line of none: the format and the date come back apart,
// the date where the caller keeps it.
inline uint8_t formatAndDateOf(std::string_view line, common::Date& date) {
  return formatAndDateIn(line, date, std::make_index_sequence<kFormatCount>());
}

// Sets the fields that the format carries; a format of 0 sets nothing.
// Leaves valid and (for formats without one) charge alone.
void parseFeeLine(std::string_view line, uint8_t format, CallRecord& record);

// The same but the date: the name, the times, the duration and the charge.
void parseCallFields(std::string_view line, const LogFormat& format, CallRecord& record);

// parseCallFields, then the start or the duration that the format does
// not log worked out from the times it does: the call's fields whole.
void parseCall(std::string_view line, const LogFormat& format, CallRecord& record);

// parseCallFields, each field read by itself from its columns: how parseCallFields
// reads a line that does not hold its clocks and its charge whole in
// digits.
void parseCallFieldsByColumns(std::string_view line, const LogFormat& format,
                              CallRecord& record);

// Where the cut left the name (a view of the line) ending in the first
// half of a character, the name is a copy in blankedName with that half
// blanked.
void blankBrokenEnd(CallRecord& record);

// The date fields alone, as parseFeeLine sets them (all zero for format 0):
// what a line needs to be put before or after a day.
common::Date feeLineDate(std::string_view line, uint8_t format);

// The duration from the start and end times; a call that ends before it
// starts on the clock ran past midnight.
void durationFromTimes(CallRecord& record);

// Start time := start time minus the end fields, for a line that gives the
// end of the call and a copy of its duration in the end fields.
void startFromEnd(CallRecord& record);

// The text from its first byte "1" to "9" on (empty when it has none).
std::string_view skipToNonZeroDigit(std::string_view text);

// True when the text, which begins at a character, ends in the first half
// of a Shift-JIS character: a cut at a fixed width broke it.
bool endsInHalfCharacter(std::string_view text);

// The text, cut at a fixed width from the start of a line, with its last
// byte blanked when that is the first half of a Shift-JIS character broken
// by the cut. Whole characters at either end are kept.
void blankBrokenDoubleByteEnds(std::string& text);

}  // namespace feelog
