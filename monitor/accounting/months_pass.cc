#include "monitor/accounting/months_pass.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "monitor/accounting/accounting_pass.h"
#include "monitor/tariff/period_setup.h"

namespace yrn {

using namespace common;

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// The test countCall counts a call of the period by.
bool holds(const MonthCalendar& period, const CallRecord& r) {
  return !isAfterPeriod(r, period) && isInPeriod(r, period);
}

// The index of the period that holds the call, a new one when none does
// yet; kNone for a call that the period of its own date does not hold
// (settings whose periods leave gaps). Each log mostly goes on in the
// period of its last call, which is tried first.
size_t periodIndex(const Settings& s, const CallRecord& r, std::vector<PeriodTotals>& periods,
                   size_t& last) {
  if (last != kNone && holds(periods[last].period, r)) return last;
  for (size_t i = 0; i < periods.size(); ++i) {
    if (holds(periods[i].period, r)) return last = i;
  }
  const MonthCalendar period = periodContaining(s, r.date);
  if (!holds(period, r)) return kNone;
  periods.push_back({period, startTotals(s)});
  return last = periods.size() - 1;
}

}  // namespace

RunEnd countEveryPeriod(Monitor& m, std::vector<PeriodTotals>& periods) {
  periods.clear();
  m.totals = startTotals(m.settings);
  // The period of each log's last call, by the log's index.
  std::array<size_t, kMaxFeeLogs + 1> lastOfLog;
  lastOfLog.fill(kNone);
  do {
    readNextRecord(m.logs, m.record, m.totals.badLineCount);
    if (!m.record.valid) continue;
    const size_t i = periodIndex(m.settings, m.record, periods, lastOfLog[m.logs.currentFile]);
    if (i == kNone) continue;
    PeriodTotals& p = periods[i];
    if (RunEnd end = countCall(m, p.totals, p.period); end.ended()) return end;
  } while (anyFeeFileHasLines(m.logs));
  if (Status read = feeLogsStatus(m.logs); !read) return runtimeError(read.error);

  std::sort(periods.begin(), periods.end(), [](const PeriodTotals& a, const PeriodTotals& b) {
    return a.period.start < b.period.start;
  });
  for (PeriodTotals& p : periods) finishPeriodTotals(m.settings, p.totals);
  return goOn();
}

PeriodTotals periodOf(const Settings& settings, const std::vector<PeriodTotals>& periods,
                      const MonthCalendar& period) {
  for (const PeriodTotals& p : periods) {
    if (p.period == period) return p;
  }
  PeriodTotals none{period, startTotals(settings)};
  finishPeriodTotals(settings, none.totals);
  return none;
}

StatusFigures periodFigures(const Settings& settings, const PeriodTotals& p) {
  return statusFigures(settings, p.totals, p.period, p.period.end);
}

}  // namespace yrn
