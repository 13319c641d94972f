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

void parseCallFields(std::string_view line, const LogFormat& format, CallRecord& record) {
  readCallFields(line, format, record, false);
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
