// The offer to cut old months off a fee log: made by the accounting pass for
// a call outside the current period, it asks Yes/No/Quit, writes the monthly
// report of that call's period, runs the divider on the log and starts the
// count over from the first line of every log.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "monitor/accounting/monitor.h"
#include "feelog/call_record.h"
#include "monitor/report/monthly_report.h"
#include "monitor/tariff/month_calendar.h"
#include "platform/console.h"

namespace yrn {

// The pass's SplitOffer, for the record just read. A record of the period,
// or dated after it, is no old month and is left alone. After Yes the
// record's period is reported (once, unless the report file holds it),
// the divider runs (whether or not it succeeds) and the count starts over;
// Quit ends the run with exit code 0, a report that cannot be written with
// exit code 10. With --split=yes the answer is Yes without a key, except
// for a log whose split at that cut-off was done already in this run and
// left the call in the log: then no split is offered again (a hint on
// standard error says why). Under --json the divider's output is kept
// with the run's messages.
RunEnd offerSplit(Monitor& m);

enum class SplitAnswer { Yes, No, Quit };

// The question about the record just read (of a log of the name's format): Y,
// y, ﾝ for Yes, N, n, ﾐ and the end of input for No, Q, q, ﾀ for Quit; the
// kana keys also as the UTF-8 bytes a UTF-8 terminal sends for them. With
// an answer `given`, no key is read and that answer is written.
SplitAnswer askSplit(common::Console& console, const feelog::CallRecord& record,
                     std::string_view logName, std::optional<SplitAnswer> given);

// The recount of the closed period and its page appended to the report
// file, open and locked (`opened`: how opening it went); a file that could
// not be opened or a page that cannot be written whole ends the run with
// exit code 10.
RunEnd writeMonthlyReport(Monitor& m, const MonthCalendar& closed, ReportFile& report,
                          common::Status opened);

}  // namespace yrn
