/*
 * Writes small fee logs to disk, counts them into periods with countEveryPeriod and checks the
 * results three ways: against sums worked out by hand, against accountingPass run for one period
 * at a time, and against the start values of a period that no call fell in. The fixture owns the
 * monitor and the files; a test sets its settings first, then adds logs, then counts, because the
 * count starts from the settings and reads the open logs to their end.
 */
#include "monitor/accounting/months_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/accounting/accounting_pass.h"
#include "platform/console.h"
#include "tests/fee_lines.h"
#include "tests/support/scratch_dir.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace {

// Logs of WTERM.TEL lines in a scratch directory, read by a run of May 1994.
class MonthsPass : public ::testing::Test {
 protected:
  MonthsPass() : console(captureConsole(&out)), m(console) {
    m.run.today = Date{1994, 5, 20};
    m.calendar = MonthCalendar{{1994, 5, 1}, {1994, 5, 31}};
  }
  // Runs before the members are destroyed, so the logs are closed while the scratch directory
  // still exists.
  void TearDown() override { closeAllFeeFiles(m.logs); }

  void addLog(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    // The count is raised before it is used as the index, so the first log goes into entry 1 and
    // entry 0 stays untouched.
    FeeLog& log = m.logs.entries[++m.logs.count];
    log.path = scratch.write("log" + std::to_string(m.logs.count), text);
    ASSERT_TRUE(openTextFile(log.file, log.path));
    log.active = true;
  }

  std::vector<PeriodTotals> countAll() {
    std::vector<PeriodTotals> periods;
    EXPECT_FALSE(countEveryPeriod(m, periods).ended());
    return periods;
  }

  // The declaration order matters: the console writes into out and the monitor keeps a reference
  // to the console, so each must be built before its user and destroyed after it.
  std::string out;
  Console console;
  Monitor m;
  ScratchDir scratch;
};

}  // namespace

TEST_F(MonthsPass, EveryPeriodOldestFirstFromLogsReadInTurn) {
  // With a start on day 21 a period spans two months: the call of 10 January belongs to the period
  // from 21 December.
  m.settings.startDay = 21;
  m.settings.baseCharge = 500;
  // Read in turn, the two logs jump between periods at every line.
  addLog({wtermLine(1994, 1, 25, 10, 10), wtermLine(1994, 3, 1, 10, 20),
          wtermLine(1994, 3, 25, 10, 40), "noise"});
  addLog({wtermLine(1993, 12, 30, 10, 80), wtermLine(1994, 1, 10, 23, 160),
          wtermLine(1994, 2, 21, 10, 320)});
  const std::vector<PeriodTotals> periods = countAll();
  struct Want { Date start, end; uint16_t calls; int32_t total; };
  // The December period is first met in the second log, after a later period has been opened, so
  // this order holds only if the result is sorted.
  const std::vector<Want> want = {
      {{1993, 12, 21}, {1994, 1, 20}, 2, 500 + 80 + 160},
      {{1994, 1, 21}, {1994, 2, 20}, 1, 500 + 10},
      {{1994, 2, 21}, {1994, 3, 20}, 2, 500 + 20 + 320},
      {{1994, 3, 21}, {1994, 4, 20}, 1, 500 + 40}};
  ASSERT_EQ(periods.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(periods[i].period.start, want[i].start) << i;
    EXPECT_EQ(periods[i].period.end, want[i].end) << i;
    EXPECT_EQ(periods[i].totals.accessCount, want[i].calls) << i;
    EXPECT_EQ(periods[i].totals.total, want[i].total) << i;
  }
  // The bands of each period are its own: the call at 23:00 on 10 January.
  EXPECT_EQ(periods[0].totals.bands[kLateNightBand].count, 1);
  EXPECT_EQ(periods[2].totals.bands[kLateNightBand].count, 0);
  // The line "noise" has no date and so no period; it is counted in the monitor's own totals.
  EXPECT_EQ(m.totals.badLineCount, 1);
}

TEST_F(MonthsPass, EachPeriodAsThePassCountsIt) {
  m.settings.classRegistered[kClassAsciiNet] = true;  // its monthly fee in every period
  addLog({wtermLine(1994, 3, 31, 22, 30), wtermLine(1994, 4, 2, 10, 20),
          wtermLine(1994, 5, 3, 10, 40), wtermLine(1994, 5, 20, 9, 10)});
  addLog({wtermLine(1994, 4, 29, 10, 70), wtermLine(1994, 3, 5, 7, 90)});
  const std::vector<PeriodTotals> periods = countAll();
  ASSERT_EQ(periods.size(), 3u);
  for (const PeriodTotals& p : periods) {
    // The same logs counted by the pass for that period alone.
    closeAllFeeFiles(m.logs);
    // The count has read the logs to their end, so the pass needs them opened again from the first
    // line.
    ASSERT_TRUE(reopenAllFeeFiles(m.logs));
    m.calendar = p.period;
    // Seen from the last day, the whole period has elapsed for the pass.
    m.run.today = p.period.end;
    ASSERT_FALSE(accountingPass(m, false).end.ended());
    EXPECT_EQ(p.totals.accessCount, m.totals.accessCount);
    EXPECT_EQ(p.totals.total, m.totals.total);
    EXPECT_EQ(p.totals.bands[kTeleJozuBand].amount, m.totals.bands[kTeleJozuBand].amount);
    EXPECT_EQ(p.totals.teleWiseAmount, m.totals.teleWiseAmount);
    EXPECT_EQ(p.totals.classes[kClassAsciiNet].amount, 2000);
    EXPECT_EQ(p.totals.dayAmounts, m.totals.dayAmounts);
  }
}

TEST_F(MonthsPass, APeriodWithoutCallsIsItsStartValues) {
  m.settings.baseCharge = 300;
  addLog({wtermLine(1994, 3, 5, 10, 30)});
  const std::vector<PeriodTotals> periods = countAll();
  const MonthCalendar april{{1994, 4, 1}, {1994, 4, 30}};
  const PeriodTotals none = periodOf(m.settings, periods, april);
  EXPECT_EQ(none.period.start, april.start);
  EXPECT_EQ(none.totals.accessCount, 0);
  EXPECT_EQ(none.totals.total, 300);
  EXPECT_EQ(periodOf(m.settings, periods, periods[0].period).totals.total, 330);
  // 330 yen plus 3% is 339, as the 9.9 yen of tax is truncated to 9.
  EXPECT_EQ(periodFigures(m.settings, periods[0]).totalWithTax, 339);
}

}  // namespace yrn
