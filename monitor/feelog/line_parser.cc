#include "monitor/feelog/line_parser.h"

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

[[gnu::always_inline]] inline std::string_view cut(std::string_view line,
                                                   Field field) {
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

// Sets an 8-bit field from its columns, keeping the low 8 bits; a field the
// format does not have is left alone.
[[gnu::always_inline]] inline void setByte(std::string_view line, Field field,
                                           uint8_t& target) {
  if (field.first == 0) return;
  const std::string_view text = cut(line, field);
  // Most fields are two digits; they need none of the general conversion.
  if (text.size() == 2 && isDigit(text[0]) && isDigit(text[1])) {
    target = static_cast<uint8_t>((text[0] - '0') * 10 + (text[1] - '0'));
    return;
  }
  target = static_cast<uint8_t>(fieldNumber(text));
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

// The last column of the layout's fields but the name, which is often
// shorter than its columns and is cut to the line's end anyway.
constexpr size_t lastColumnOf(const Layout& layout) {
  size_t last = 0;
  for (Field f : {layout.year, layout.month, layout.day,
                  layout.startHour, layout.startMinute, layout.startSecond,
                  layout.endHour, layout.endMinute, layout.endSecond,
                  layout.durationHours, layout.durationMinutes,
                  layout.durationSeconds, layout.charge}) {
    if (f.first != 0 && f.last > last) last = f.last;
  }
  return last;
}

template <uint8_t kFormat, bool kWhole>
[[gnu::always_inline]] inline void fillDate(std::string_view line,
                                            uint16_t& year, uint8_t& month,
                                            uint8_t& day) {
  constexpr Layout layout = kLayouts[kFormat];
  if constexpr (kWhole) {
    if (line.size() < lastColumnOf(layout)) __builtin_unreachable();
  }
  const std::string_view yearText = cut(line, layout.year);
  if constexpr (layout.yearForm == k2) {
    year = static_cast<uint16_t>(twoDigitYear(yearText));
  } else {
    // Four digits as a rule, read here like the two-digit fields.
    if (yearText.size() == 4 && isDigit(yearText[0]) && isDigit(yearText[1]) &&
        isDigit(yearText[2]) && isDigit(yearText[3])) {
      year = static_cast<uint16_t>(
          (yearText[0] - '0') * 1000 + (yearText[1] - '0') * 100 +
          (yearText[2] - '0') * 10 + (yearText[3] - '0'));
    } else {
      year = static_cast<uint16_t>(fieldNumber(yearText));
    }
  }
  if constexpr (layout.monthForm == MonthForm::Name) {
    month = common::monthFromName(cut(line, layout.month));
  } else {
    setByte(line, layout.month, month);
  }
  setByte(line, layout.day, day);
}

// One format's fields; the layout is a constant, so every column range is
// folded into the code of that format. With kWhole the line is known to
// hold every field but the name in full, which leaves no length to test
// for them.
template <uint8_t kFormat, bool kWhole>
void fillFields(std::string_view line, CallRecord& record) {
  constexpr Layout layout = kLayouts[kFormat];
  if constexpr (kWhole) {
    if (line.size() < lastColumnOf(layout)) __builtin_unreachable();
  }

  record.serviceName.assign(cut(line, layout.name));
  if constexpr (layout.nameForm == NameForm::BlankBrokenEnds) {
    blankBrokenDoubleByteEndsInPlace(record.serviceName);
  }

  fillDate<kFormat, kWhole>(line, record.date.year, record.date.month,
                           record.date.day);

  setByte(line, layout.startHour, record.startHour);
  setByte(line, layout.startMinute, record.startMinute);
  setByte(line, layout.startSecond, record.startSecond);
  setByte(line, layout.endHour, record.endHour);
  setByte(line, layout.endMinute, record.endMinute);
  setByte(line, layout.endSecond, record.endSecond);
  setByte(line, layout.durationHours, record.durationHours);
  setByte(line, layout.durationMinutes, record.durationMinutes);
  setByte(line, layout.durationSeconds, record.durationSeconds);

  if constexpr (layout.chargeForm != ChargeForm::None) {
    record.charge = chargeOf(cut(line, layout.charge), layout.chargeForm);
  }
}

template <uint8_t kFormat>
void parseAs(std::string_view line, CallRecord& record) {
  if (line.size() >= lastColumnOf(kLayouts[kFormat])) {
    fillFields<kFormat, true>(line, record);
  } else {
    fillFields<kFormat, false>(line, record);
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

void parseFeeLine(std::string_view line, uint8_t format, CallRecord& record) {
  switch (format) {
    case kWtermTel: return parseAs<kWtermTel>(line, record);
    case kParvoxTel: return parseAs<kParvoxTel>(line, record);
    case kMobarTel: return parseAs<kMobarTel>(line, record);
    case kEtRec: return parseAs<kEtRec>(line, record);
    case kKtTel: return parseAs<kKtTel>(line, record);
    case kAccessLog: return parseAs<kAccessLog>(line, record);
    case kMylogDat: return parseAs<kMylogDat>(line, record);
    case kKtxLog: return parseAs<kKtxLog>(line, record);
    case kPhoneTxt: return parseAs<kPhoneTxt>(line, record);
    default: return;  // unrecognised: nothing to set
  }
}

namespace {

template <uint8_t kFormat>
common::Date dateAs(std::string_view line) {
  common::Date date;
  if (line.size() >= lastColumnOf(kLayouts[kFormat])) {
    fillDate<kFormat, true>(line, date.year, date.month, date.day);
  } else {
    fillDate<kFormat, false>(line, date.year, date.month, date.day);
  }
  return date;
}

}  // namespace

common::Date feeLineDate(std::string_view line, uint8_t format) {
  switch (format) {
    case kWtermTel: return dateAs<kWtermTel>(line);
    case kParvoxTel: return dateAs<kParvoxTel>(line);
    case kMobarTel: return dateAs<kMobarTel>(line);
    case kEtRec: return dateAs<kEtRec>(line);
    case kKtTel: return dateAs<kKtTel>(line);
    case kAccessLog: return dateAs<kAccessLog>(line);
    case kMylogDat: return dateAs<kMylogDat>(line);
    case kKtxLog: return dateAs<kKtxLog>(line);
    case kPhoneTxt: return dateAs<kPhoneTxt>(line);
    default: return {};
  }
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
