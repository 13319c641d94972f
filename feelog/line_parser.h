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

// The value of the byte as a decimal digit; 0xFF for a byte that is none.
inline unsigned digitOf(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

// The two bytes read as a two-digit number, or -1 when they are not both
// digits.
inline int twoDigits(const char* text) {
  const unsigned tens = digitOf(text[0]);
  const unsigned ones = digitOf(text[1]);
  return (tens | ones) & 0x80 ? -1 : static_cast<int>(tens * 10 + ones);
}

// The two bytes read as a two-digit number, whatever they are; the values
// of both go into `digits`, which so gets its bit 0x80 from a byte that is
// no digit.
inline unsigned twoDigitsInto(const char* text, unsigned& digits) {
  const unsigned tens = digitOf(text[0]);
  const unsigned ones = digitOf(text[1]);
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
// `format` is a row of kLogFormats, as for every parse of a call below.
void parseCallFields(std::string_view line, const LogFormat& format, CallRecord& record);

// parseCallFields, each field read by itself from its columns: how parseCallFields
// reads a line that does not hold its clocks and its charge whole in
// digits.
void parseCallFieldsByColumns(std::string_view line, const LogFormat& format,
                              CallRecord& record);

// Where the cut left the name (a view of the line) ending in the first
// half of a character, the name is a copy in blankedName with that half
// blanked.
void blankBrokenEnd(CallRecord& record);

// The duration from the start and end times; a call that ends before it
// starts on the clock ran past midnight.
inline void durationFromTimes(CallRecord& record) {
  int endHour = record.endHour;
  int endMinute = record.endMinute;
  int seconds = record.endSecond - record.startSecond;
  if (seconds < 0) {
    seconds += 60;
    if (--endMinute < 0) {
      endMinute = 59;
      --endHour;
    }
  }
  int minutes = endMinute - record.startMinute;
  if (minutes < 0) {
    minutes += 60;
    if (--endHour < 0) endHour = 23;
  }
  int hours = endHour - record.startHour;
  if (hours < 0) hours += 24;
  record.durationHours = static_cast<uint8_t>(hours);
  record.durationMinutes = static_cast<uint8_t>(minutes);
  record.durationSeconds = static_cast<uint8_t>(seconds);
}

// Start time := start time minus the end fields, for a line that gives the
// end of the call and a copy of its duration in the end fields.
inline void startFromEnd(CallRecord& record) {
  int hours = record.startHour - record.endHour;
  int minutes = record.startMinute - record.endMinute;
  int seconds = record.startSecond - record.endSecond;
  if (seconds < 0) {
    seconds += 60;
    --minutes;
  }
  if (minutes < 0) {
    minutes += 60;
    --hours;
  }
  if (hours < 0) hours += 24;
  record.startHour = static_cast<uint8_t>(hours);
  record.startMinute = static_cast<uint8_t>(minutes);
  record.startSecond = static_cast<uint8_t>(seconds);
}

// The reading of a counted call, inline where the count completes it.
//
// A clock of a line (the start, the end or the duration) is an hour alone
// or hh?mm?ss: three two-digit fields three columns apart. A duration
// logged in the end's columns (one text for both) is a copy of the end.
enum class ClockForm : uint8_t { None, Hour, Whole, AsEnd };
struct ClockPlan {
  ClockForm form = ClockForm::None;
  uint8_t offset = 0;  // of the hour's first byte
};

constexpr bool isTwoColumns(Field f) { return f.first != 0 && f.last == f.first + 1; }
constexpr bool isHourAlone(Field h, Field m, Field s) {
  return isTwoColumns(h) && m.first == 0 && s.first == 0;
}
constexpr bool isWholeClock(Field h, Field m, Field s) {
  return isTwoColumns(h) && isTwoColumns(m) && isTwoColumns(s) && m.first == h.first + 3 &&
         s.first == h.first + 6;
}
constexpr ClockPlan clockPlanOf(Field h, Field m, Field s) {
  if (isHourAlone(h, m, s)) return {ClockForm::Hour, static_cast<uint8_t>(h.first - 1)};
  if (isWholeClock(h, m, s)) return {ClockForm::Whole, static_cast<uint8_t>(h.first - 1)};
  return {};
}

// What a format works out from the times it logs: the duration from the
// start and the end, the start from the end and the duration, or both, in
// that order.
enum class WorkedOut : uint8_t { Nothing, Duration, Start, Both };

// How the fields of a call are read from a line of a format that holds
// its clocks and its charge whole, as nearly every line does: by the
// format's code (entry 0, of row 0, reads nothing). Kept under 16 bytes:
// a plan of 16 is copied into two registers and taken apart there, which
// costs more than it saves.
struct CallPlan {
  uint8_t nameOffset = 0, nameWidth = 0;
  NameForm nameForm = NameForm::AsCut;
  ClockPlan start, end, duration;
  // The charge, of ChargeForm::None where the row has no columns for it.
  ChargeForm chargeForm = ChargeForm::None;
  uint8_t chargeOffset = 0, chargeWidth = 0;
  uint8_t reach = 0;  // the last column of the clocks and the charge
  // What the format does not log, worked out by parseCall.
  WorkedOut workedOut = WorkedOut::Nothing;
};
static_assert(sizeof(CallPlan) < 16, "a plan stays under 16 bytes");

inline constexpr std::array<CallPlan, kFormatCount + 1> kCallPlans = [] {
  std::array<CallPlan, kFormatCount + 1> all{};
  for (size_t code = 0; code < kLogFormats.size(); ++code) {
    const LogFormat& f = kLogFormats[code];
    const Layout& l = f.layout;
    CallPlan& plan = all[code];
    if (l.name.first != 0) {
      plan.nameOffset = static_cast<uint8_t>(l.name.first - 1);
      plan.nameWidth = static_cast<uint8_t>(l.name.last - l.name.first + 1);
      plan.nameForm = l.nameForm;
    }
    plan.start = clockPlanOf(l.startHour, l.startMinute, l.startSecond);
    plan.end = clockPlanOf(l.endHour, l.endMinute, l.endSecond);
    plan.duration = clockPlanOf(l.durationHours, l.durationMinutes, l.durationSeconds);
    if (plan.duration.form == ClockForm::Whole && plan.end.form == ClockForm::Whole &&
        plan.duration.offset == plan.end.offset) {
      plan.duration.form = ClockForm::AsEnd;
    }
    if (l.chargeForm != ChargeForm::None && l.charge.first != 0) {
      plan.chargeForm = l.chargeForm;
      plan.chargeOffset = static_cast<uint8_t>(l.charge.first - 1);
      plan.chargeWidth = static_cast<uint8_t>(l.charge.last - l.charge.first + 1);
    }
    plan.workedOut = f.duration == DurationForm::FromTimes
                         ? (f.time == TimeForm::End ? WorkedOut::Both : WorkedOut::Duration)
                         : (f.time == TimeForm::End ? WorkedOut::Start : WorkedOut::Nothing);
    for (Field field : {l.startHour, l.startMinute, l.startSecond, l.endHour, l.endMinute,
                        l.endSecond, l.durationHours, l.durationMinutes, l.durationSeconds,
                        l.charge}) {
      plan.reach = std::max(plan.reach, field.last);
    }
  }
  return all;
}();
static_assert(std::all_of(kLogFormats.begin(), kLogFormats.end(),
                          [](const LogFormat& f) {
                            const Layout& l = f.layout;
                            const auto readable = [](Field h, Field m, Field s) {
                              return (h.first == 0 && m.first == 0 && s.first == 0) ||
                                     isHourAlone(h, m, s) || isWholeClock(h, m, s);
                            };
                            return readable(l.startHour, l.startMinute, l.startSecond) &&
                                   readable(l.endHour, l.endMinute, l.endSecond) &&
                                   readable(l.durationHours, l.durationMinutes,
                                            l.durationSeconds) &&
                                   (l.charge.first == 0 || (l.charge.last >= l.charge.first &&
                                                            l.charge.last - l.charge.first < 9));
                          }),
              "every clock is an hour alone or hh?mm?ss, and every charge one to nine "
              "columns wide");

// Sets the fields of a clock from its digits; `digits` gets the bit 0x80
// from a byte that is no digit.
inline void readClock(const char* text, ClockPlan clock, uint8_t& hour, uint8_t& minute,
                      uint8_t& second, unsigned& digits) {
  if (clock.form == ClockForm::None) return;
  const char* at = text + clock.offset;
  const unsigned h1 = digitOf(at[0]), h2 = digitOf(at[1]);
  hour = static_cast<uint8_t>(h1 * 10 + h2);
  if (clock.form == ClockForm::Hour) {
    digits |= h1 | h2;
    return;
  }
  const unsigned m1 = digitOf(at[3]), m2 = digitOf(at[4]);
  const unsigned s1 = digitOf(at[6]), s2 = digitOf(at[7]);
  minute = static_cast<uint8_t>(m1 * 10 + m2);
  second = static_cast<uint8_t>(s1 * 10 + s2);
  digits |= h1 | h2 | m1 | m2 | s1 | s2;
}

// The charge of a field that stands whole on the line, in its common form:
// blanks then digits for a number, digits alone where the number starts at
// its first digit 1 to 9, other bytes then digits where only the digits
// count. `digits` gets the bit 0x80 from a field of any other form, which
// chargeOf reads. Such a field ends in a digit, so that the bytes before
// its digits are skipped with no look at the end.
inline int32_t chargeAt(const char* text, uint8_t width, ChargeForm form, unsigned& digits) {
  const char* end = text + width;
  if (const unsigned last = digitOf(end[-1]); last > 9) {
    digits |= last;
    return 0;
  }
  const char* at = text;
  if (form == ChargeForm::Number) {
    while (*at == ' ') ++at;
  } else if (form == ChargeForm::DigitsOnly) {
    while (digitOf(*at) > 9) ++at;
  }
  int32_t value = 0;
  for (; at < end; ++at) {
    const unsigned digit = digitOf(*at);
    digits |= digit;
    value = value * 10 + static_cast<int32_t>(digit);
  }
  return value;
}

// The start or the duration that the format does not log, from the rest.
inline void workOutTimes(WorkedOut worked, CallRecord& record) {
  if (worked == WorkedOut::Nothing) return;
  if (worked != WorkedOut::Start) durationFromTimes(record);
  if (worked != WorkedOut::Duration) startFromEnd(record);
}

// parseCallFields, and with `whole` parseCall.
inline void readCallFields(std::string_view line, const LogFormat& format, CallRecord& record,
                           bool whole) {
  // A copy, read once: the record's bytes set on the way could otherwise
  // be taken for bytes of the table. Found by the row's place, which the
  // caller has at hand, not by a field of the row.
  const CallPlan plan = kCallPlans[static_cast<size_t>(&format - kLogFormats.data())];
  const char* text = line.data();
  unsigned digits = 0;
  if (line.size() >= plan.reach) {
    // Every clock and the charge stand whole: read as digits, or field by
    // field where a byte is none.
    readClock(text, plan.start, record.startHour, record.startMinute, record.startSecond,
              digits);
    readClock(text, plan.end, record.endHour, record.endMinute, record.endSecond, digits);
    if (plan.duration.form == ClockForm::AsEnd) {
      record.durationHours = record.endHour;
      record.durationMinutes = record.endMinute;
      record.durationSeconds = record.endSecond;
    } else {
      readClock(text, plan.duration, record.durationHours, record.durationMinutes,
                record.durationSeconds, digits);
    }
    if (plan.chargeForm != ChargeForm::None) {
      record.charge =
          chargeAt(text + plan.chargeOffset, plan.chargeWidth, plan.chargeForm, digits);
    }
  } else {
    digits = 0x80;
  }
  if (digits & 0x80) {
    parseCallFieldsByColumns(line, format, record);
  } else {
    // The name, which may end early, is viewed where it stands.
    record.serviceName = line.size() > plan.nameOffset
                             ? std::string_view(text + plan.nameOffset,
                                                std::min<size_t>(plan.nameWidth,
                                                                 line.size() - plan.nameOffset))
                             : std::string_view{};
    if (plan.nameForm == NameForm::BlankBrokenEnds) blankBrokenEnd(record);
  }
  if (whole) workOutTimes(plan.workedOut, record);
}

// parseCallFields, then the start or the duration that the format does
// not log worked out from the times it does: the call's fields whole. The
// step of every counted call, so inline.
inline void parseCall(std::string_view line, const LogFormat& format, CallRecord& record) {
  readCallFields(line, format, record, true);
}

// The date fields alone, as parseFeeLine sets them (all zero for format 0):
// what a line needs to be put before or after a day.
common::Date feeLineDate(std::string_view line, uint8_t format);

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
