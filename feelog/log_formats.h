// The fee-log formats of the terminal programs, one row each: the name of
// its log, the bytes that recognise a line of it, where its fields stand
// and how they are read, how the divider dates a line that only looks like
// one of its lines, and what a call of it needs besides. The rest of both
// programs asks a format's row, never the format itself.
//
// A format's code, which the reader gives each line, is the place of its
// row: 1 for the first, 0 for a line of no format. To add a format, add
// its row to kLogFormats below, at the place of its log's name in the order
// a directory is searched, with its place in the order the formats are
// tested in.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace feelog {

// Columns first to last of a line, bytes counted from 1 as the line is
// stored (a double-byte character takes two); {0, 0} where a format has no
// such field. Where the line is shorter, the field is shorter or empty.
struct Field {
  uint8_t first = 0;
  uint8_t last = 0;
};

// Bytes a line must hold, each at its column; a shorter line holds none.
struct Marks {
  struct Mark {
    uint8_t column = 0;  // from 1
    char byte = 0;
  };
  std::array<Mark, 8> marks{};
  uint8_t count = 0;
  uint8_t reach = 0;  // the last column of any of them
};

// True when the line holds every mark.
constexpr bool holds(std::string_view line, const Marks& m) {
  if (line.size() < m.reach) return false;
  for (uint8_t i = 0; i < m.count; ++i) {
    if (line[m.marks[i].column - 1] != m.marks[i].byte) return false;
  }
  return true;
}

// Texts placed at columns, for writing Marks: {{14, ":"}, {36, "円"}}.
struct Placed {
  uint8_t column;
  const char* text;
};
constexpr Marks marksOf(std::initializer_list<Placed> placed) {
  Marks m;
  for (const Placed& p : placed) {
    for (uint8_t i = 0; p.text[i] != '\0'; ++i) {
      const uint8_t column = static_cast<uint8_t>(p.column + i);
      m.marks[m.count++] = {column, p.text[i]};
      if (column > m.reach) m.reach = column;
    }
  }
  return m;
}

enum class YearForm : uint8_t {
  FourDigits,
  TwoDigits,  // 80 to 99 are 1980 to 1999, 00 to 79 2000 to 2079
};
enum class MonthForm : uint8_t {
  Number,
  Name,  // JAN ... DEC in any case; a line of no such name is of no format
};
enum class ChargeForm : uint8_t {
  None,           // the line gives no charge: the call's is 0
  Number,
  SkipToNonZero,  // the number from its first digit 1 to 9 on: " 080" is 80
  DigitsOnly,     // the digits alone, in their order: "\1,230" is 1230
};
enum class NameForm : uint8_t {
  AsCut,
  BlankBrokenEnds,  // the half of a double-byte character the cut left is blanked
};
enum class TimeForm : uint8_t {
  Start,
  End,  // the time is the end of the call; the end fields hold a copy of its duration
};
enum class DurationForm : uint8_t {
  Logged,
  FromTimes,  // from the start and end times, past midnight when the end is earlier
};

// Where the fields of a call stand on a line of the format.
struct Layout {
  Field name, year, month, day;
  Field startHour, startMinute, startSecond;
  Field endHour, endMinute, endSecond;
  Field durationHours, durationMinutes, durationSeconds;
  Field charge;
  YearForm yearForm = YearForm::FourDigits;
  MonthForm monthForm = MonthForm::Number;
  char dateSeparator = '/';  // before the month and before the day, when a number
  ChargeForm chargeForm = ChargeForm::Number;
  NameForm nameForm = NameForm::AsCut;
};

// How the divider dates a line of no format that looks like the format's
// lines (a line of a log of another version): the bytes that tell, or the
// four digits of a year that begin it, and the field that gives its date.
// A format whose date field is {0, 0} dates no such line.
struct Resemblance {
  Marks marks;
  bool yearFirst = false;
  Field date;
};

struct LogFormat {
  const char* name = "";  // its log's file name
  uint8_t testedAs = 0;   // the format's place in the order of the tests, from 1
  Marks marks;            // what a line of the format holds
  Layout layout;
  Resemblance resemblance;
  TimeForm time = TimeForm::Start;
  DurationForm duration = DurationForm::Logged;
  // The lines carry no charge, so a call counts only as a registered
  // network prices it: a run with no network registered cannot count them.
  bool pricedByNetworks = false;
  // The duration logged is the whole time on the line, connecting
  // included: the connect allowance is not added to it.
  bool durationWithConnecting = false;
  // Where a line read by its start hour alone gives the start as hh:mm:ss
  // all the same, the column of that text; 0 for none.
  uint8_t startTimeColumn = 0;
};

// True when the lines of the format give the call's charge.
constexpr bool logsCharge(const LogFormat& format) {
  return format.layout.chargeForm != ChargeForm::None;
}

// PARVOX.TEL and MOBAR.TEL write their fields in the same columns.
inline constexpr Layout kParvoxMobarLayout = [] {
  Layout l;
  l.name = {39, 53};
  l.year = {1, 4}, l.month = {6, 7}, l.day = {9, 10};
  l.startHour = {12, 13}, l.startMinute = {15, 16}, l.startSecond = {18, 19};
  // The duration stands once; it fills the end fields too.
  l.endHour = {21, 22}, l.endMinute = {24, 25}, l.endSecond = {27, 28};
  l.durationHours = {21, 22}, l.durationMinutes = {24, 25}, l.durationSeconds = {27, 28};
  l.charge = {30, 34};
  return l;
}();

// By code: row 0, a line of no format, is empty. The rows are in the order
// in which a directory is searched for the logs.
inline constexpr std::array kLogFormats = {
    LogFormat{},
    [] {
      LogFormat f;
      f.name = "WTERM.TEL";
      f.testedAs = 2;
      f.marks = marksOf({{21, "  ["}});
      Layout& l = f.layout;
      l.name = {60, 78};
      l.year = {1, 4}, l.month = {6, 7}, l.day = {9, 10};
      l.startHour = {13, 14};
      l.durationHours = {24, 25}, l.durationMinutes = {27, 28}, l.durationSeconds = {30, 31};
      l.charge = {34, 39};
      f.resemblance.yearFirst = true;
      f.resemblance.date = {1, 10};
      f.startTimeColumn = 13;
      return f;
    }(),
    [] {
      LogFormat f;
      f.name = "PARVOX.TEL";
      f.testedAs = 3;
      f.marks = marksOf({{35, "  : "}});
      f.layout = kParvoxMobarLayout;
      f.resemblance.yearFirst = true;
      f.resemblance.date = {1, 10};
      f.time = TimeForm::End;
      return f;
    }(),
    [] {
      LogFormat f;
      f.name = "MOBAR.TEL";
      f.testedAs = 4;
      f.marks = marksOf({{14, ":"}, {36, "円"}});
      f.layout = kParvoxMobarLayout;
      f.resemblance.yearFirst = true;
      f.resemblance.date = {1, 10};
      return f;
    }(),
    [] {
      LogFormat f;
      f.name = "ET.REC";
      f.testedAs = 1;
      f.marks = marksOf({{41, "yen"}});
      Layout& l = f.layout;
      l.name = {46, 66};
      l.year = {21, 24}, l.month = {5, 7}, l.day = {9, 10};
      l.monthForm = MonthForm::Name;
      l.startHour = {12, 13};
      l.durationHours = {27, 28}, l.durationMinutes = {30, 31}, l.durationSeconds = {33, 34};
      l.charge = {37, 40};
      l.chargeForm = ChargeForm::SkipToNonZero;
      f.resemblance.marks = marksOf({{41, "yen"}});
      f.resemblance.date = {1, 24};
      f.durationWithConnecting = true;
      f.startTimeColumn = 12;
      return f;
    }(),
    [] {
      LogFormat f;
      f.name = "KT.TEL";
      f.testedAs = 5;
      f.marks = marksOf({{25, "["}, {9, "("}});
      Layout& l = f.layout;
      l.name = {47, 67};
      l.year = {1, 2}, l.month = {4, 5}, l.day = {7, 8};
      l.yearForm = YearForm::TwoDigits;
      l.startHour = {15, 16};
      l.durationHours = {26, 27}, l.durationMinutes = {29, 30}, l.durationSeconds = {32, 33};
      l.charge = {37, 42};
      l.chargeForm = ChargeForm::DigitsOnly;
      f.resemblance.marks = marksOf({{9, "("}, {25, "["}});
      f.resemblance.date = {1, 8};
      f.startTimeColumn = 15;
      return f;
    }(),
    [] {
      LogFormat f;
      f.name = "ACCESS.LOG";
      f.testedAs = 6;
      f.marks = marksOf({{25, "-"}, {28, "-"}, {44, "-"}, {47, "-"},
                         {34, ":"}, {37, ":"}, {53, ":"}, {56, ":"}});
      Layout& l = f.layout;
      l.name = {1, 21};
      l.year = {23, 24}, l.month = {26, 27}, l.day = {29, 30};
      l.yearForm = YearForm::TwoDigits;
      l.startHour = {32, 33};
      l.durationHours = {61, 62}, l.durationMinutes = {64, 65}, l.durationSeconds = {67, 68};
      l.chargeForm = ChargeForm::None;
      l.dateSeparator = '-';
      f.resemblance.marks = marksOf({{25, "-"}});
      f.resemblance.date = {23, 30};
      f.pricedByNetworks = true;
      f.startTimeColumn = 32;
      return f;
    }(),
    [] {
      LogFormat f;
      f.name = "MYLOG.DAT";
      f.testedAs = 7;
      f.marks = marksOf({{36, "/"}, {39, "/"}, {42, " "}, {45, ":"},
                         {48, ":"}, {51, " "}, {54, ":"}, {57, ":"}});
      Layout& l = f.layout;
      l.name = {1, 21};
      l.nameForm = NameForm::BlankBrokenEnds;
      l.year = {34, 35}, l.month = {37, 38}, l.day = {40, 41};
      l.yearForm = YearForm::TwoDigits;
      l.startHour = {43, 44};
      l.durationHours = {61, 62}, l.durationMinutes = {64, 65}, l.durationSeconds = {67, 68};
      l.charge = {70, 74};
      f.resemblance.marks = marksOf({{45, ":"}, {60, " "}});
      f.resemblance.date = {34, 41};
      f.startTimeColumn = 43;
      return f;
    }(),
    [] {
      LogFormat f;
      f.name = "KTX.LOG";
      f.testedAs = 8;
      f.marks = marksOf({{3, "/"}, {16, ":"}, {25, ":"}, {40, "円"}});
      Layout& l = f.layout;
      l.name = {43, 63};
      l.year = {1, 2}, l.month = {4, 5}, l.day = {7, 8};
      l.yearForm = YearForm::TwoDigits;
      l.startHour = {14, 15};
      l.durationHours = {23, 24}, l.durationMinutes = {26, 27}, l.durationSeconds = {29, 30};
      l.charge = {34, 39};
      l.chargeForm = ChargeForm::DigitsOnly;
      f.resemblance.marks = f.marks;
      f.resemblance.date = {1, 8};
      f.startTimeColumn = 14;
      return f;
    }(),
    [] {
      LogFormat f;
      f.name = "PHONE.TXT";
      f.testedAs = 9;
      f.marks = marksOf({{41, "("}, {45, " "}, {48, ":"}, {54, "～"}});
      Layout& l = f.layout;
      l.name = {1, 30};
      l.year = {31, 34}, l.month = {36, 37}, l.day = {39, 40};
      l.startHour = {46, 47}, l.startMinute = {49, 50}, l.startSecond = {52, 53};
      l.endHour = {56, 57}, l.endMinute = {59, 60}, l.endSecond = {62, 63};
      l.chargeForm = ChargeForm::None;
      f.duration = DurationForm::FromTimes;
      return f;
    }(),
};

constexpr uint8_t kFormatCount = static_cast<uint8_t>(kLogFormats.size() - 1);

// The names of the formats' logs by code, in the order a directory is
// searched (entry 0 empty).
inline constexpr std::array<const char*, kLogFormats.size()> KnownFeeLogNames = [] {
  std::array<const char*, kLogFormats.size()> names{};
  for (size_t code = 0; code < kLogFormats.size(); ++code) names[code] = kLogFormats[code].name;
  return names;
}();

// The row of a format code; row 0 for 0 and for a code of no format.
constexpr const LogFormat& logFormat(uint8_t code) {
  return kLogFormats[code <= kFormatCount ? code : 0];
}

// The code of the format whose log has the name; 0 for none.
constexpr uint8_t formatNamed(std::string_view name) {
  for (uint8_t code = 1; code <= kFormatCount; ++code) {
    if (name == kLogFormats[code].name) return code;
  }
  return 0;
}

// The codes in the order the formats are tested in.
inline constexpr std::array<uint8_t, kFormatCount> kTestOrder = [] {
  std::array<uint8_t, kFormatCount> order{};
  for (uint8_t code = 1; code <= kFormatCount; ++code) {
    order[kLogFormats[code].testedAs - 1] = code;
  }
  return order;
}();
static_assert(std::find(kTestOrder.begin(), kTestOrder.end(), 0) == kTestOrder.end(),
              "every format has a place of its own in the order of the tests");

}  // namespace feelog
