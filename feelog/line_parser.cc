#include "feelog/line_parser.h"

#include <array>

#include "common/month_name.h"
#include "common/text.h"

namespace yrn {

using common::textToNumber;

namespace {

// Bytes first to last (counted from 1) of the line; shorter or empty where
// the line ends earlier.
std::string_view columns(std::string_view line, size_t first, size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

bool byteAt(std::string_view line, size_t column, char c) {
  return line.size() >= column && line[column - 1] == c;
}

// The literal's bytes (without its closing NUL) from the column on; compared
// byte by byte, as they are a few bytes long and asked of every line.
template <size_t N>
bool textAt(std::string_view line, size_t column, const char (&text)[N]) {
  if (line.size() < column + N - 2) return false;
  for (size_t i = 0; i + 1 < N; ++i) {
    if (line[column - 1 + i] != text[i]) return false;
  }
  return true;
}

bool isLeadByte(char c) {
  return common::isShiftJisLeadByte(static_cast<unsigned char>(c));
}

std::string_view withoutLeadingNonDigits(std::string_view text) {
  const size_t first = text.find_first_of("123456789");
  return first == std::string_view::npos ? std::string_view{}
                                         : text.substr(first);
}

// A column range of a layout; {0, 0} where the format has no such field.
struct Field {
  uint8_t first = 0;
  uint8_t last = 0;
};

enum class YearForm : uint8_t { FourDigits, TwoDigits };
enum class MonthForm : uint8_t { Number, Name };
enum class ChargeForm : uint8_t { None, Number, SkipToNonZero, DigitsOnly };
enum class NameForm : uint8_t { AsCut, BlankBrokenEnds };

struct Layout {
  Field name, year, month, day;
  Field startHour, startMinute, startSecond;
  Field endHour, endMinute, endSecond;
  Field durationHours, durationMinutes, durationSeconds;
  Field charge;
  YearForm yearForm;
  MonthForm monthForm;
  ChargeForm chargeForm;
  NameForm nameForm;
};

constexpr YearForm k4 = YearForm::FourDigits;
constexpr YearForm k2 = YearForm::TwoDigits;
constexpr MonthForm kNum = MonthForm::Number;
constexpr NameForm kCut = NameForm::AsCut;

// Indexed by format code. PARVOX.TEL and MOBAR.TEL lines carry the
// duration once; it fills both the end and the duration fields.
constexpr Layout kLayouts[10] = {
    {},
    // WTERM.TEL
    {{60, 78}, {1, 4}, {6, 7}, {9, 10}, {13, 14}, {}, {}, {}, {}, {},
     {24, 25}, {27, 28}, {30, 31}, {34, 39},
     k4, kNum, ChargeForm::Number, kCut},
    // PARVOX.TEL: the time is the end of the call
    {{39, 53}, {1, 4}, {6, 7}, {9, 10}, {12, 13}, {15, 16}, {18, 19},
     {21, 22}, {24, 25}, {27, 28}, {21, 22}, {24, 25}, {27, 28}, {30, 34},
     k4, kNum, ChargeForm::Number, kCut},
    // MOBAR.TEL
    {{39, 53}, {1, 4}, {6, 7}, {9, 10}, {12, 13}, {15, 16}, {18, 19},
     {21, 22}, {24, 25}, {27, 28}, {21, 22}, {24, 25}, {27, 28}, {30, 34},
     k4, kNum, ChargeForm::Number, kCut},
    // ET.REC
    {{46, 66}, {21, 24}, {5, 7}, {9, 10}, {12, 13}, {}, {}, {}, {}, {},
     {27, 28}, {30, 31}, {33, 34}, {37, 40},
     k4, MonthForm::Name, ChargeForm::SkipToNonZero, kCut},
    // KT.TEL
    {{47, 67}, {1, 2}, {4, 5}, {7, 8}, {15, 16}, {}, {}, {}, {}, {},
     {26, 27}, {29, 30}, {32, 33}, {37, 42},
     k2, kNum, ChargeForm::DigitsOnly, kCut},
    // ACCESS.LOG
    {{1, 21}, {23, 24}, {26, 27}, {29, 30}, {32, 33}, {}, {}, {}, {}, {},
     {61, 62}, {64, 65}, {67, 68}, {},
     k2, kNum, ChargeForm::None, kCut},
    // MYLOG.DAT
    {{1, 21}, {34, 35}, {37, 38}, {40, 41}, {43, 44}, {}, {}, {}, {}, {},
     {61, 62}, {64, 65}, {67, 68}, {70, 74},
     k2, kNum, ChargeForm::Number, NameForm::BlankBrokenEnds},
    // KTX.LOG
    {{43, 63}, {1, 2}, {4, 5}, {7, 8}, {14, 15}, {}, {}, {}, {}, {},
     {23, 24}, {26, 27}, {29, 30}, {34, 39},
     k2, kNum, ChargeForm::DigitsOnly, kCut},
    // PHONE.TXT: the duration is computed from the two times
    {{1, 30}, {31, 34}, {36, 37}, {39, 40}, {46, 47}, {49, 50}, {52, 53},
     {56, 57}, {59, 60}, {62, 63}, {}, {}, {}, {},
     k4, kNum, ChargeForm::None, kCut},
};

std::string_view cut(std::string_view line, Field field) {
  return columns(line, field.first, field.last);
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

// The value of each byte as a decimal digit; 0xFF for a byte that is none.
constexpr std::array<uint8_t, 256> kDigitValues = [] {
  std::array<uint8_t, 256> values{};
  values.fill(0xFF);
  for (int c = '0'; c <= '9'; ++c) values[static_cast<size_t>(c)] = static_cast<uint8_t>(c - '0');
  return values;
}();

// The two bytes read as a two-digit number, or -1 when they are not both
// digits.
int twoDigits(const char* text) {
  const unsigned tens = kDigitValues[static_cast<unsigned char>(text[0])];
  const unsigned ones = kDigitValues[static_cast<unsigned char>(text[1])];
  return (tens | ones) & 0x80 ? -1 : static_cast<int>(tens * 10 + ones);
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
      return textToNumber(withoutLeadingNonDigits(text));
    case ChargeForm::DigitsOnly:
      return numberOfDigits(text);
  }
  return 0;
}

// The date as nearly every line gives it: each of its columns a digit, the
// month a number. False for any other line.
bool dateOfDigits(std::string_view line, const Layout& layout, common::Date& date) {
  if (layout.monthForm != kNum || line.size() < layout.year.last ||
      line.size() < layout.month.last || line.size() < layout.day.last) {
    return false;
  }
  const char* text = line.data();
  const int high = twoDigits(text + layout.year.first - 1);
  const int low = layout.yearForm == k2 ? 0 : twoDigits(text + layout.year.first + 1);
  const int month = twoDigits(text + layout.month.first - 1);
  const int day = twoDigits(text + layout.day.first - 1);
  if ((high | low | month | day) < 0) return false;
  date.year = static_cast<uint16_t>(layout.yearForm == k2 ? common::fullYearOf(high)
                                                           : high * 100 + low);
  date.month = static_cast<uint8_t>(month);
  date.day = static_cast<uint8_t>(day);
  return true;
}

// Any date field, by the general conversion; out of line, so that the
// common case keeps few registers.
[[gnu::noinline]] void fillDateFromText(std::string_view line, const Layout& layout,
                                        common::Date& date) {
  const size_t y = layout.year.first;
  if (layout.yearForm == k2) {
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

void fillDate(std::string_view line, const Layout& layout, common::Date& date) {
  if (!dateOfDigits(line, layout, date)) fillDateFromText(line, layout, date);
}

void fillFields(std::string_view line, const Layout& layout, CallRecord& record) {
  record.serviceName.assign(cut(line, layout.name));
  if (layout.nameForm == NameForm::BlankBrokenEnds) {
    blankBrokenDoubleByteEndsInPlace(record.serviceName);
  }
  setByte(line, layout.startHour, record.startHour);
  setByte(line, layout.startMinute, record.startMinute);
  setByte(line, layout.startSecond, record.startSecond);
  setByte(line, layout.endHour, record.endHour);
  setByte(line, layout.endMinute, record.endMinute);
  setByte(line, layout.endSecond, record.endSecond);
  setByte(line, layout.durationHours, record.durationHours);
  setByte(line, layout.durationMinutes, record.durationMinutes);
  setByte(line, layout.durationSeconds, record.durationSeconds);
  if (layout.chargeForm != ChargeForm::None) {
    record.charge = chargeOf(cut(line, layout.charge), layout.chargeForm);
  }
}

}  // namespace

uint8_t detectFormat(std::string_view line) {
  if (textAt(line, 41, "yen")) {
    return common::monthFromName(columns(line, 5, 7)) == 0 ? kUnknownFormat : kEtRec;
  }
  if (textAt(line, 21, "  [")) return kWtermTel;
  if (textAt(line, 35, "  : ")) return kParvoxTel;
  if (byteAt(line, 14, ':') && textAt(line, 36, "円")) return kMobarTel;
  if (byteAt(line, 25, '[') && byteAt(line, 9, '(')) return kKtTel;
  if (byteAt(line, 25, '-') && byteAt(line, 28, '-') && byteAt(line, 44, '-') &&
      byteAt(line, 47, '-') && byteAt(line, 34, ':') && byteAt(line, 37, ':') &&
      byteAt(line, 53, ':') && byteAt(line, 56, ':')) {
    return kAccessLog;
  }
  if (byteAt(line, 36, '/') && byteAt(line, 39, '/') && byteAt(line, 42, ' ') &&
      byteAt(line, 45, ':') && byteAt(line, 48, ':') && byteAt(line, 51, ' ') &&
      byteAt(line, 54, ':') && byteAt(line, 57, ':')) {
    return kMylogDat;
  }
  if (byteAt(line, 3, '/') && byteAt(line, 16, ':') && byteAt(line, 25, ':') &&
      textAt(line, 40, "円")) {
    return kKtxLog;
  }
  if (byteAt(line, 41, '(') && byteAt(line, 45, ' ') && byteAt(line, 48, ':') &&
      textAt(line, 54, "～")) {
    return kPhoneTxt;
  }
  return kUnknownFormat;
}

common::Date feeLineDate(std::string_view line, uint8_t format) {
  common::Date date;
  if (format != kUnknownFormat && format <= kPhoneTxt) fillDate(line, kLayouts[format], date);
  return date;
}

void parseCallFields(std::string_view line, uint8_t format, CallRecord& record) {
  if (format == kUnknownFormat || format > kPhoneTxt) return;
  fillFields(line, kLayouts[format], record);
}

void parseFeeLine(std::string_view line, uint8_t format, CallRecord& record) {
  if (format == kUnknownFormat || format > kPhoneTxt) return;
  record.date = feeLineDate(line, format);
  parseCallFields(line, format, record);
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

std::string skipToNonZeroDigit(std::string_view text) {
  return std::string(withoutLeadingNonDigits(text));
}

std::string blankBrokenDoubleByteEnds(std::string_view text) {
  std::string result(text);
  blankBrokenDoubleByteEndsInPlace(result);
  return result;
}

void blankBrokenDoubleByteEndsInPlace(std::string& text) {
  // Walk the characters from the start, which is a character boundary: a
  // byte in the lead range may also be the second byte of a character, so
  // only a lead byte that has no second byte left is half a character.
  size_t i = 0;
  while (i + 1 < text.size()) i += isLeadByte(text[i]) ? 2 : 1;
  if (i + 1 == text.size() && isLeadByte(text[i])) text[i] = ' ';
}

}  // namespace yrn
