#include "monitor/accounting/months_pass.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "feelog/fee_reader.h"
#include "monitor/accounting/accounting_pass.h"
#include "monitor/tariff/period_setup.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// The index of the period that holds the call, a new one when none does
// yet; kNone for a call that the period of its own date does not hold
// (settings whose periods leave gaps). Each log mostly goes on in the
// period of its last call, which is tried first. `days` holds the counted
// days of each period, by the same index; `day` is the call's.
size_t periodIndex(const Settings& s, const CallRecord& r, std::vector<PeriodTotals>& periods,
                   std::vector<CountedDays>& days, size_t& last, CountedDay& day) {
  const auto holds = [&](size_t i) {
    day = countedDayIn(days[i], s.extraHolidays, r.date);
    return day.slot >= 0;
  };
  if (last != kNone && holds(last)) return last;
  for (size_t i = 0; i < periods.size(); ++i) {
    if (holds(i)) return last = i;
  }
  const MonthCalendar period = periodContaining(s, r.date);
  days.push_back(countedDays(period, s.extraHolidays));
  periods.push_back({period, startTotals(s)});
  if (!holds(periods.size() - 1)) {
    days.pop_back();
    periods.pop_back();
    return kNone;
  }
  return last = periods.size() - 1;
}

}  // namespace

RunEnd countEveryPeriod(Monitor& m, std::vector<PeriodTotals>& periods) {
  periods.clear();
  std::vector<CountedDays> days;
  prepareCount(m);
  m.totals = startTotals(m.settings);
  // The period of each log's last call, by the log's index.
  std::array<size_t, kMaxFeeLogs + 1> lastOfLog;
  lastOfLog.fill(kNone);
  while (nextCall(m.logs, m.record, m.totals.badLineCount)) {
    CountedDay day;
    const size_t i =
        periodIndex(m.settings, m.record, periods, days, lastOfLog[m.logs.currentFile], day);
    if (i == kNone) continue;
    if (RunEnd end = countCallOn(m, periods[i].totals, day); end.ended()) return end;
  }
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
