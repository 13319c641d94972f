// The nine fee-log line formats: recognising a line and cutting it into the
// call record. Columns are Shift-JIS bytes counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/date.h"
#include "feelog/call_record.h"

namespace yrn {

// The format code of the line (FeeFormat), 0 when no format matches. The
// formats are tested in the order ET.REC, WTERM.TEL, PARVOX.TEL, MOBAR.TEL,
// KT.TEL, ACCESS.LOG, MYLOG.DAT, KTX.LOG, PHONE.TXT; the first match wins.
// An ET.REC line whose month name is none of JAN ... DEC gives 0: it cannot
// be dated, so it counts as unreadable.
uint8_t detectFormat(std::string_view line);

// Sets the fields that the format carries; a format of 0 sets nothing.
// Leaves valid and (for formats without one) charge alone.
void parseFeeLine(std::string_view line, uint8_t format, CallRecord& record);

// The same but the date: the name, the times, the duration and the charge.
void parseCallFields(std::string_view line, uint8_t format, CallRecord& record);

// The date fields alone, as parseFeeLine sets them (all zero for format 0):
// what a line needs to be put before or after a day.
common::Date feeLineDate(std::string_view line, uint8_t format);

// The duration from the start and end times (PHONE.TXT); a call that ends
// before it starts on the clock ran past midnight.
void durationFromTimes(CallRecord& record);

// Start time := start time minus the end fields (PARVOX.TEL, whose lines
// give the end of the call and a copy of the duration in the end fields).
void startFromEnd(CallRecord& record);

// The text without its leading bytes up to the first of "1" to "9".
std::string skipToNonZeroDigit(std::string_view text);

// The text, cut at a fixed width from the start of a line, with its last
// byte blanked when that is the first half of a Shift-JIS character broken
// by the cut. Whole characters at either end are kept.
std::string blankBrokenDoubleByteEnds(std::string_view text);
// The same, in place (no copy on the reader's path).
void blankBrokenDoubleByteEndsInPlace(std::string& text);

}  // namespace yrn
