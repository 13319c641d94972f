// The offer to cut old months off a fee log, for the call of an old month
// at which the accounting pass stopped: it asks Yes/No/Quit, writes the
// monthly report of that call's period and runs the divider on the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "feelog/call_record.h"
#include "monitor/accounting/monitor.h"
#include "monitor/report/monthly_report.h"
#include "monitor/tariff/month_calendar.h"
#include "platform/console.h"

namespace yrn {

// What came of an offer: the end of the run, or the call is counted as any
// other, or the divider has run and every log is to be counted again from
// its first line.
struct OfferEnd {
  RunEnd end;
  bool divided = false;
};

// The offer for the call of an old month at which the accounting pass
// stopped (m.record). After Yes the call's period is reported (once,
// unless the report file holds it) and the divider runs, whether or not it
// succeeds; Quit ends the run with exit code 0, a report that cannot be
// written with exit code 10. With --split=yes the answer is Yes without a
// key, except for a log whose split at that cut-off was done already in
// this run and left the call in the log: then no split is offered again (a
// hint on standard error says why). Under --json the divider's output is
// kept with the run's messages.
OfferEnd offerSplit(Monitor& m);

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
