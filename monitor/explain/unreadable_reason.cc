#include "monitor/explain/unreadable_reason.h"

#include <cstddef>

#include "common/month_name.h"

namespace yrn {

namespace {

// Where a format's lines carry their date as numbers, the separators
// between its fields, and how long a line must be before the format can
// tell it for one of its own. Columns count from 1.
struct DatedLayout {
  uint8_t year, yearDigits, month, day;
  char separator;  // between year and month, and month and day
  uint8_t tellingLength;
};

// WTERM.TEL, PARVOX.TEL, MOBAR.TEL, KT.TEL, ACCESS.LOG, MYLOG.DAT,
// KTX.LOG, PHONE.TXT (ET.REC names its month and is looked at apart).
constexpr DatedLayout kDatedLayouts[] = {
    {1, 4, 6, 9, '/', 23},   {1, 4, 6, 9, '/', 38},   {1, 4, 6, 9, '/', 37},
    {1, 2, 4, 7, '/', 25},   {23, 2, 26, 29, '-', 56}, {34, 2, 37, 40, '/', 57},
    {1, 2, 4, 7, '/', 41},   {31, 4, 36, 39, '/', 55},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool digitsAt(std::string_view line, size_t column, size_t count) {
  if (line.size() < column + count - 1) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!isDigit(line[column - 1 + i])) return false;
  }
  return true;
}

bool byteAt(std::string_view line, size_t column, char c) {
  return line.size() >= column && line[column - 1] == c;
}

}  // namespace

UnreadableReason unreadableReason(std::string_view line) {
  // An ET.REC line ("... yen" at column 41) whose month name is no month.
  if (line.size() >= 43 && line.substr(40, 3) == "yen" &&
      common::monthFromName(line.substr(4, 3)) == 0) {
    return UnreadableReason::NotADate;
  }
  for (const DatedLayout& f : kDatedLayouts) {
    const bool separators = byteAt(line, f.month - 1, f.separator) &&
                            byteAt(line, f.day - 1, f.separator);
    if (!separators) continue;
    const bool numbers = digitsAt(line, f.year, f.yearDigits) && digitsAt(line, f.month, 2) &&
                         digitsAt(line, f.day, 2);
    if (!numbers) return UnreadableReason::NotANumber;
    if (line.size() < f.tellingLength) return UnreadableReason::CutShort;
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

}  // namespace yrn
