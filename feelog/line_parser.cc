#include "feelog/line_parser.h"

#include <algorithm>
#include <array>

#include "common/month_name.h"
#include "common/text.h"
#include "feelog/log_formats.h"

namespace feelog {

using common::textToNumber;

namespace {

bool isLeadByte(char c) {
  return common::isShiftJisLeadByte(static_cast<unsigned char>(c));
}

std::string_view cut(std::string_view line, Field field) {
  return field.first == 0 ? std::string_view{} : common::columns(line, field.first, field.last);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// textToNumber of a field, with its common form (blanks, then up to nine
// digits) converted here and anything else left to the general conversion.
int32_t fieldNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (text.size() - i > 9) return textToNumber(text);
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return textToNumber(text);
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The same of the two bytes from `first` (counted from 1); -1 also when the
// line is shorter.
int twoDigitsAt(std::string_view line, size_t first) {
  return line.size() <= first ? -1 : twoDigits(line.data() + first - 1);
}

void setByteFromText(std::string_view line, Field field, uint8_t& target) {
  target = static_cast<uint8_t>(fieldNumber(cut(line, field)));
}

// Sets an 8-bit field from its columns, keeping the low 8 bits; a field the
// format does not have is left alone. Most fields are two digits, read here
// without the general conversion.
inline void setByte(std::string_view line, Field field, uint8_t& target) {
  if (field.first == 0) return;
  if (field.last == field.first + 1) {
    if (const int value = twoDigitsAt(line, field.first); value >= 0) {
      target = static_cast<uint8_t>(value);
      return;
    }
  }
  setByteFromText(line, field, target);
}

// Two digits are a year of 1980 to 2079 (93 is 1993, 05 is 2005); any other
// field is "19" followed by its columns, read as a number.
int32_t twoDigitYear(std::string_view digits) {
  if (digits.size() == 2 && isDigit(digits[0]) && isDigit(digits[1])) {
    return common::fullYearOf((digits[0] - '0') * 10 + (digits[1] - '0'));
  }
  char text[4] = {'1', '9'};
  const size_t n = digits.copy(text + 2, 2);
  return textToNumber(std::string_view(text, 2 + n));
}

// The digits of the text, in their order, read as one number (0 when there
// are none or it is beyond 32 bits).
int32_t numberOfDigits(std::string_view text) {
  int64_t value = 0;
  for (char c : text) {
    if (!isDigit(c)) continue;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(value);
}

int32_t chargeOf(std::string_view text, ChargeForm form) {
  switch (form) {
    case ChargeForm::None:
      return 0;
    case ChargeForm::Number:
      return fieldNumber(text);
    case ChargeForm::SkipToNonZero:
      return textToNumber(skipToNonZeroDigit(text));
    case ChargeForm::DigitsOnly:
      return numberOfDigits(text);
  }
  return 0;
}

// Sets the clock fields of the layout (start, end, duration) from their
// columns, each by itself; a field the format does not have is left alone.
void setClockFields(std::string_view line, const Layout& l, CallRecord& record) {
  setByte(line, l.startHour, record.startHour);
  setByte(line, l.startMinute, record.startMinute);
  setByte(line, l.startSecond, record.startSecond);
  setByte(line, l.endHour, record.endHour);
  setByte(line, l.endMinute, record.endMinute);
  setByte(line, l.endSecond, record.endSecond);
  setByte(line, l.durationHours, record.durationHours);
  setByte(line, l.durationMinutes, record.durationMinutes);
  setByte(line, l.durationSeconds, record.durationSeconds);
}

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

// How the fields of a call are read from a line of a format that holds
// its clocks and its charge whole, as nearly every line does: by the
// format's place in the order of the tests (entry 0, of row 0, reads
// nothing).
struct CallPlan {
  uint8_t nameOffset = 0, nameWidth = 0;
  ClockPlan start, end, duration;
  // The charge, of ChargeForm::None where the row has no columns for it.
  ChargeForm chargeForm = ChargeForm::None;
  uint8_t chargeOffset = 0, chargeWidth = 0;
  uint8_t reach = 0;  // the last column of the clocks and the charge
  // What the format does not log, worked out by parseCall.
  TimeForm timeForm = TimeForm::Start;
  DurationForm durationForm = DurationForm::Logged;
};
constexpr std::array<CallPlan, kFormatCount + 1> kCallPlans = [] {
  std::array<CallPlan, kFormatCount + 1> all{};
  for (const LogFormat& f : kLogFormats) {
    const Layout& l = f.layout;
    CallPlan& plan = all[f.testedAs];
    if (l.name.first != 0) {
      plan.nameOffset = static_cast<uint8_t>(l.name.first - 1);
      plan.nameWidth = static_cast<uint8_t>(l.name.last - l.name.first + 1);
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
    plan.timeForm = f.time;
    plan.durationForm = f.duration;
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

// The value of the byte as a decimal digit; 0xFF for a byte that is none.
inline unsigned digitOf(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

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

// Any date field, by the general conversion.
void fillDateFromText(std::string_view line, const Layout& layout, common::Date& date) {
  const size_t y = layout.year.first;
  if (layout.yearForm == YearForm::TwoDigits) {
    const int twoDigits = twoDigitsAt(line, y);
    date.year = static_cast<uint16_t>(
        twoDigits >= 0 ? common::fullYearOf(twoDigits) : twoDigitYear(cut(line, layout.year)));
  } else {
    // Four digits as a rule, read like the two-digit fields.
    const int high = twoDigitsAt(line, y), low = twoDigitsAt(line, y + 2);
    date.year = static_cast<uint16_t>(high >= 0 && low >= 0
                                          ? high * 100 + low
                                          : fieldNumber(cut(line, layout.year)));
  }
  if (layout.monthForm == MonthForm::Name) {
    date.month = common::monthFromName(cut(line, layout.month));
  } else {
    setByte(line, layout.month, date.month);
  }
  setByte(line, layout.day, date.day);
}


}  // namespace

uint8_t dateOfFormat(std::string_view line, const Recognition& r, common::Date& date) {
  const Layout& layout = kLogFormats[r.code].layout;
  date = {};
  int month = 0;
  if (r.monthByName) {
    month = common::monthFromName(cut(line, layout.month));
    if (month == 0) return 0;
  }
  if (!dateOfDigits(line, r, month, date)) fillDateFromText(line, layout, date);
  return r.code;
}

uint8_t detectFormat(std::string_view line) {
  common::Date date;
  return formatAndDateOf(line, date);
}

common::Date feeLineDate(std::string_view line, uint8_t format) {
  common::Date date;
  if (format == 0 || format > kFormatCount) return date;
  fillDateFromText(line, kLogFormats[format].layout, date);
  return date;
}

void durationFromTimes(CallRecord& record) {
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

void startFromEnd(CallRecord& record) {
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

// A name that the cut leaves ending in half a character is copied, to
// blank that half; any other stays a view of the line.
void blankBrokenEnd(CallRecord& record) {
  if (!endsInHalfCharacter(record.serviceName)) return;
  record.blankedName.assign(record.serviceName);
  record.blankedName.back() = ' ';
  record.serviceName = record.blankedName;
}

void parseCallFieldsByColumns(std::string_view line, const LogFormat& format,
                               CallRecord& record) {
  const Layout& layout = format.layout;
  record.serviceName = cut(line, layout.name);
  if (layout.nameForm == NameForm::BlankBrokenEnds) blankBrokenEnd(record);
  setClockFields(line, layout, record);
  if (layout.chargeForm != ChargeForm::None && layout.charge.first != 0) {
    record.charge = chargeOf(cut(line, layout.charge), layout.chargeForm);
  }
}

namespace {

// The start or the duration that the format does not log, from the rest.
inline void workOutTimes(TimeForm time, DurationForm duration, CallRecord& record) {
  if (duration == DurationForm::FromTimes) durationFromTimes(record);
  if (time == TimeForm::End) startFromEnd(record);
}

// parseCallFields, and with `whole` parseCall.
inline void readCallFields(std::string_view line, const LogFormat& format, CallRecord& record,
                           bool whole) {
  // A copy, read once: the record's bytes set on the way could otherwise
  // be taken for bytes of the table.
  const CallPlan plan = kCallPlans[format.testedAs];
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
    if (format.layout.nameForm == NameForm::BlankBrokenEnds) blankBrokenEnd(record);
  }
  if (whole) workOutTimes(plan.timeForm, plan.durationForm, record);
}

}  // namespace

void parseCallFields(std::string_view line, const LogFormat& format, CallRecord& record) {
  readCallFields(line, format, record, false);
}

void parseCall(std::string_view line, const LogFormat& format, CallRecord& record) {
  readCallFields(line, format, record, true);
}

void parseFeeLine(std::string_view line, uint8_t format, CallRecord& record) {
  if (format == 0 || format > kFormatCount) return;
  record.date = feeLineDate(line, format);
  parseCallFields(line, kLogFormats[format], record);
}

std::string_view skipToNonZeroDigit(std::string_view text) {
  size_t first = 0;
  while (first < text.size() && (text[first] < '1' || text[first] > '9')) ++first;
  return text.substr(first);
}

bool endsInHalfCharacter(std::string_view text) {
  if (text.empty() || !isLeadByte(text.back())) return false;
  // A byte outside the lead range ends a character (it is one, or the
  // second half of one), so the lead-range bytes after the last such byte
  // pair up from there: the last byte begins a character when an even
  // number of them stand right before it. The name is read from its end.
  size_t before = 0;
  for (size_t i = text.size() - 1; i > 0 && isLeadByte(text[i - 1]); --i) ++before;
  return before % 2 == 0;
}

void blankBrokenDoubleByteEnds(std::string& text) {
  if (endsInHalfCharacter(text)) text.back() = ' ';
}

}  // namespace feelog
