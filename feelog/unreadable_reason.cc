#include "feelog/unreadable_reason.h"

#include <cstddef>

#include "common/month_name.h"
#include "feelog/log_formats.h"

namespace feelog {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The field's bytes are all digits; false where the line is shorter.
bool digitsIn(std::string_view line, Field f) {
  if (f.first == 0 || line.size() < f.last) return false;
  for (size_t i = f.first - 1; i < f.last; ++i) {
    if (!isDigit(line[i])) return false;
  }
  return true;
}

bool byteAt(std::string_view line, size_t column, char c) {
  return line.size() >= column && line[column - 1] == c;
}

}  // namespace

UnreadableReason unreadableReason(std::string_view line) {
  // A line with the marks of a format that names its month, whose month
  // name is no month.
  for (uint8_t code = 1; code <= kFormatCount; ++code) {
    const LogFormat& f = kLogFormats[code];
    if (f.layout.monthForm != MonthForm::Name || !holds(line, f.marks)) continue;
    const Field month = f.layout.month;
    if (common::monthFromName(line.substr(month.first - 1, month.last - month.first + 1)) == 0) {
      return UnreadableReason::NotADate;
    }
  }
  // A line with the date separators of a format that numbers its month:
  // a date field that is no number, or a line too short for the marks.
  for (uint8_t code = 1; code <= kFormatCount; ++code) {
    const LogFormat& f = kLogFormats[code];
    const Layout& l = f.layout;
    if (l.monthForm != MonthForm::Number) continue;
    const bool separators = byteAt(line, l.month.first - 1u, l.dateSeparator) &&
                            byteAt(line, l.day.first - 1u, l.dateSeparator);
    if (!separators) continue;
    if (!digitsIn(line, l.year) || !digitsIn(line, l.month) || !digitsIn(line, l.day)) {
      return UnreadableReason::NotANumber;
    }
    if (line.size() < f.marks.reach) return UnreadableReason::CutShort;
  }
  return UnreadableReason::NoFormat;
}

namespace {

// By UnreadableReason: its name in the documents, its label on the screen.
struct ReasonNames {
  const char* name;
  const char* label;
};
constexpr ReasonNames kReasonNames[] = {
    {"no_format", "該当形式なし"},
    {"not_a_date", "日付が不正"},
    {"not_a_number", "数字でない欄"},
    {"cut_short", "途中で切断"},
};

const ReasonNames& namesOf(UnreadableReason reason) {
  return kReasonNames[static_cast<size_t>(reason)];
}

}  // namespace

const char* reasonName(UnreadableReason reason) { return namesOf(reason).name; }
const char* reasonLabel(UnreadableReason reason) { return namesOf(reason).label; }

}  // namespace feelog
