// Why a fee-log line that no format reads was not read as a call.
#pragma once

#include <cstdint>
#include <string_view>

namespace feelog {

enum class UnreadableReason : uint8_t {
  NoFormat,     // no format matches it
  NotADate,     // laid out as a call, with a date that is no date
  NotANumber,   // a call's date separators, with a date field that is no number
  CutShort,     // begins as a call of a format and ends before the columns
                // that tell that format
};

// Only for a line that no format matched: the likeliest cause, as the
// formats' rows tell it.
UnreadableReason unreadableReason(std::string_view line);

// no_format, not_a_date, not_a_number, cut_short
const char* reasonName(UnreadableReason reason);
// The screen's words for it, in Shift-JIS.
const char* reasonLabel(UnreadableReason reason);

}  // namespace feelog
