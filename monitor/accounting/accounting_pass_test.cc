/*
 * Tests the counting of calls, the passes over whole logs, the recount of a closed period and the
 * limits drawn from the sums. Each test works on the fixture's own Monitor, whose console writes
 * into a string, with the clock at 10 o'clock on 20 May 1994 and May as the period unless the test
 * changes them. Calls reach the code either as records handed straight to countCall or as log
 * files that the passes read. Sums pile up in m.totals from call to call, so tests that loop over
 * cases clear them at the start of each round.
 */
#include "monitor/accounting/accounting_pass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/wrap.h"
#include "feelog/call_record.h"
#include "feelog/fee_reader.h"
#include "feelog/line_parser.h"
#include "feelog/log_formats.h"
#include "platform/console.h"
#include "tests/fee_lines.h"
#include "tests/support/scratch_dir.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace fs = std::filesystem;

namespace {

// Looked up by name at compile time, so the tests do not depend on the order of the layouts.
constexpr uint8_t kWtermTel = formatNamed("WTERM.TEL");
constexpr uint8_t kAccessLog = formatNamed("ACCESS.LOG");

MonthCalendar period(uint16_t sy, uint8_t sm, uint8_t sd, uint16_t ey,
                     uint8_t em, uint8_t ed) {
  return MonthCalendar{{sy, sm, sd}, {ey, em, ed}};
}

// A call at hour 0 with no charge unless the test sets more. It is marked complete because
// countCallOn passes each counted record to completeRecord, and this one has no line to take
// fields from.
CallRecord dated(uint16_t year, uint8_t month, uint8_t day) {
  CallRecord r;
  r.date = {year, month, day};
  r.valid = true;
  r.complete = true;
  return r;
}

// Groups not given keep their defaults. The list must not be longer than entry.groups, as the
// index is not checked.
NetworkEntry network(const std::string& name,
                     std::initializer_list<RateGroup> groups) {
  NetworkEntry entry;
  entry.name = name;
  size_t i = 0;
  for (const RateGroup& g : groups) entry.groups[i++] = g;
  return entry;
}

// An ACCESS.LOG line (no charge) of a three-minute call.
std::string accessLine(int y, int mo, int d, int hour,
                       const std::string& name = "NIFTY") {
  std::string date = two(y % 100) + "-" + two(mo) + "-" + two(d);
  std::string line;
  place(line, 1, name);
  place(line, 23, date + " " + two(hour) + ":00:00");
  place(line, 42, date + " " + two(hour) + ":03:00");
  place(line, 61, "00:03:00");
  return line;
}

// The order of the members matters: out is declared before console, which is given its address,
// and console before m, which is built on it. The root is set in the constructor's body because
// scratch is initialised only after m.
class AccountingPass : public ::testing::Test {
 protected:
  AccountingPass() : console(captureConsole(&out)), m(console) {
    m.run.today = Date{1994, 5, 20};
    m.run.hour = 10;
    m.calendar = period(1994, 5, 1, 1994, 5, 31);
    root = scratch.path();
  }
  // The logs are closed here, before any member is destroyed: scratch is declared after m and so
  // goes first.
  void TearDown() override { closeAllFeeFiles(m.logs); }

  // Adds an open log holding the lines to the fee-file list.
  void addLog(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = (root / name).string();
    // Binary mode keeps the "\r\n" written below as it is on every platform.
    std::ofstream file(path, std::ios::binary);
    for (const std::string& line : lines) file << line << "\r\n";
    // Closed before the log is opened for reading, so that no line is still in the stream's
    // buffer.
    file.close();
    // Logs are numbered from 1, so the count is raised first and then used as the index; entry 0
    // stays unused.
    FeeLog& entry = m.logs.entries[++m.logs.count];
    // A failure here ends addLog only, not the test that called it.
    ASSERT_TRUE(openTextFile(entry.file, path));
    entry.path = path;
    entry.active = true;
  }

  // Counts a call given whole: its line holds nothing to cut.
  RunEnd count(const CallRecord& record, uint8_t format = kWtermTel) {
    // The tables are prepared again for each call, because tests change the networks between
    // counts and the index is built from them. The default layout, WTERM.TEL, carries its own
    // charges, so a test without networks is not stopped as unpriced.
    m.record = record;
    prepareCount(m);
    m.logs.currentFormat = format;
    return countCall(m, m.countedDays);
  }

  // Counts the call of a log line as the reader gives it.
  RunEnd countLine(const std::string& line) {
    // Only the layout and the date are worked out here, as much as the period test needs. The
    // other fields are left for countCallOn to complete, which is the step the PARVOX.TEL tests
    // are about.
    lineText = line;
    m.record = CallRecord{};
    m.record.line = lineText;
    m.logs.currentFormat = detectFormat(lineText);
    m.record.date = feeLineDate(lineText, m.logs.currentFormat);
    m.record.valid = true;
    prepareCount(m);
    return countCall(m, m.countedDays);
  }

  // Keeps the text of the counted line alive after countLine returns, since m.record.line is set
  // from it and tests look at m.record afterwards.
  std::string lineText;

  std::string out;
  Console console;
  Monitor m;
  ScratchDir scratch;
  fs::path root;
};

// Today's calls are told by the day number alone, so the call of 20 April would land in today's
// sum if the period test did not drop it first. It is not in the access count either, as that is
// raised only after the test.
TEST_F(AccountingPass, TodayIsTheDayOfTheMonth) {
  CallRecord call = dated(1994, 5, 20);
  call.charge = 40;
  (void)count(call);
  call.date.day = 19;
  call.charge = 30;
  (void)count(call);
  call.date.month = 4;  // the 20th of last month lies outside the period
  call.date.day = 20;
  (void)count(call);
  EXPECT_EQ(m.totals.accessCount, 2);
  EXPECT_EQ(m.totals.today, 40);
  EXPECT_EQ(m.totals.beforeToday, 30);
}

// Five minutes at 10:00 on a weekday: 20 yen of telephone and 50 of DialQ2
// and class X on the first network; ASCII-NET (free time left), 50 yen of
// NiftyServe and 10 of class S on the second.
TEST_F(AccountingPass, NetworkChargesJoinTheDayOnlyWhenSummed) {
  // Units are in tenths of a second and cost 10 yen each, a begun unit counting whole. The 300
  // seconds make two units of 180 s (20 yen), five of 60 s (50 yen) and exactly one of 300 s (10
  // yen).
  m.settings.networks = {
      network("ONE", {{{1800, 1800, 1800}, kClassTelephone},
                      {{600, 600, 600}, kClassDialQ2},
                      {{600, 600, 600}, kClassOther}}),
      network("TWO", {{{600, 600, 600}, kClassAsciiNet},
                      {{0, 0, 0}, kClassNiftyB},
                      {{3000, 3000, 3000}, kClassS}})};
  for (bool summed : {false, true}) {
    m.settings.sumOtherCharges = summed;
    m.totals = MonthTotals{};
    CallRecord call = dated(1994, 5, 20);
    call.durationMinutes = 5;
    call.serviceName = "ONE";
    (void)count(call);
    call.serviceName = "TWO";
    (void)count(call);
    // Summed, the first network gives 20 + 50 + 50 = 120 and the second 50 + 10 = 60. Otherwise
    // only 70 reaches the day: the 20 yen of telephone and one of the 50 yen charges. The class
    // sums checked below are the same either way.
    EXPECT_EQ(m.totals.today, summed ? 120 + 60 : 70) << summed;
    EXPECT_EQ(m.totals.classes[kClassDialQ2].amount, 50);
    EXPECT_EQ(m.totals.classes[kClassOther].amount, 50);
    EXPECT_EQ(m.totals.classes[kClassNiftyB].amount, 50);
    EXPECT_EQ(m.totals.classes[kClassS].amount, 10);
    // Time within the free allowance costs nothing, yet the call and its 300 seconds are still
    // recorded: the allowance is measured by use.
    EXPECT_EQ(m.totals.classes[kClassAsciiNet].count, 1);
    EXPECT_EQ(m.totals.classes[kClassAsciiNet].seconds, 300);
  }
}

// The hours lie on both sides of each edge: on a weekday TeleJozu begins at 22 and late night at
// 23, and both still hold at 7 but not at 8. Saturdays, Sundays and holidays are TeleJozu all day,
// without becoming late night.
TEST_F(AccountingPass, BandsByStartHourAndDayClass) {
  struct Case {
    uint8_t day, hour;
    bool lateNight, teleJozu;
  };
  // 11 May 1994 a Wednesday, 14th a Saturday, 15th a Sunday, 3rd a holiday.
  for (const Case& c : std::initializer_list<Case>{
           {11, 10, false, false},
           {11, 19, false, false},
           {11, 22, false, true},
           {11, 23, true, true},
           {11, 7, true, true},
           {11, 8, false, false},
           {14, 10, false, true},
           {15, 10, false, true},
           {3, 10, false, true},
           {14, 23, true, true},
       }) {
    m.totals = MonthTotals{};
    CallRecord call = dated(1994, 5, c.day);
    call.startHour = c.hour;
    call.charge = 30;
    (void)count(call);
    EXPECT_EQ(m.totals.bands[kLateNightBand].count, c.lateNight ? 1 : 0)
        << int(c.day) << " " << int(c.hour);
    EXPECT_EQ(m.totals.bands[kLateNightBand].amount, c.lateNight ? 30 : 0);
    EXPECT_EQ(m.totals.bands[kTeleJozuBand].count, c.teleJozu ? 1 : 0)
        << int(c.day) << " " << int(c.hour);
    EXPECT_EQ(m.totals.bands[kTeleJozuBand].amount, c.teleJozu ? 30 : 0);
    // Some of these hours are TTNet hours too, but a call without a network keeps only the bands
    // in kBandsOfEveryCall.
    EXPECT_EQ(m.totals.bands[kTtnetBand].count, 0);
  }
}

TEST_F(AccountingPass, TtnetCallsCountInTheTtnetHoursOnly) {
  NetworkEntry ttnet;
  // The registered name is shorter than the service name "TTNET-AP" used below, so the lookup must
  // accept more than an exact match.
  ttnet.name = "TTNET";
  ttnet.groups[0].unitTenths = {1800, 1800, 1800};
  ttnet.groups[0].classCode = kClassTtnet;
  m.settings.networks.push_back(ttnet);
  struct Case {
    uint8_t day, hour;
    bool band;
  };
  for (const Case& c : std::initializer_list<Case>{
           {11, 20, true}, {11, 10, false}, {11, 7, true},
           {14, 10, true}, {3, 10, true},   {11, 23, true}}) {
    m.totals = MonthTotals{};
    CallRecord call = dated(1994, 5, c.day);
    call.serviceName = "TTNET-AP";
    call.startHour = c.hour;
    call.durationMinutes = 3;
    (void)count(call);
    EXPECT_EQ(m.totals.bands[kTtnetBand].count, c.band ? 1 : 0)
        << int(c.day) << " " << int(c.hour);
    // Hour 23 would be in both of these bands for an ordinary call; a TTNet call takes its bands
    // from its pricing and stays out of them.
    EXPECT_EQ(m.totals.bands[kLateNightBand].count, 0);
    EXPECT_EQ(m.totals.bands[kTeleJozuBand].count, 0);
    // The class counts the call at any hour; only the band depends on the time.
    EXPECT_EQ(m.totals.classes[kClassTtnet].count, 1);
  }
}

namespace {

// A PARVOX.TEL line of 11 May 1994: the end of the call, its minutes and
// its charge.
std::string parvoxLine(int endHour, int endMinute, int minutes, int charge,
                       const std::string& name = "PC-VAN") {
  // The text before the name takes 38 characters with a charge of up to five digits, which leaves
  // 41 for the name before snprintf cuts it.
  char line[80];
  std::snprintf(line, sizeof line, "1994/05/11 %02d:%02d:00 00:%02d:00 %5d  : %s", endHour,
                endMinute, minutes, charge, name.c_str());
  return line;
}

}  // namespace

TEST_F(AccountingPass, ParvoxCallsTakeTheirBandsFromTheRealStart) {
  // Ended at 00:05 after ten minutes: started at 23:55 the day before.
  ASSERT_EQ(countLine(parvoxLine(0, 5, 10, 20)).kind, RunEnd::kNone);
  EXPECT_EQ(m.totals.accessCount, 1);
  // The end hour, 0, is late night as well, so the band count alone would not show which hour was
  // used; the start hour does.
  EXPECT_EQ(m.record.startHour, 23);
  EXPECT_EQ(m.totals.bands[kLateNightBand].count, 1);
}

// PARVOX.TEL logs the end of a call; its price follows the hour the call
// began, like that of every other log.
TEST_F(AccountingPass, ParvoxCallsArePricedAtTheirRealStart) {
  NetworkEntry phone;
  phone.name = "PC-VAN";
  // Day, night and late-night units of 180, 240 and 360 seconds. Ten minutes are 600 seconds:
  // four, three or two begun units, so 40, 30 or 20 yen. The telephone cases each cross an edge
  // between two rates, and pricing by the end hour would give a different sum: the call ending at
  // 19:05 would cost 30 instead of 40.
  phone.groups[0].unitTenths = {1800, 2400, 3600};
  NetworkEntry nifty;
  nifty.name = "NIFTY";
  nifty.groups[0].classCode = kClassNiftyB;
  m.settings.networks = {phone, nifty};
  struct Case {
    const char* service;
    uint8_t endHour, endMinute, minutes;
    int32_t charge, niftyCharge;
  };
  // 11 May 1994 is a Wednesday.
  for (const Case& c : std::initializer_list<Case>{
           {"PC-VAN", 19, 5, 10, 40, 0},   // from 18:55: day units of 180 s
           {"PC-VAN", 8, 2, 10, 20, 0},    // from 07:52: late-night units
           {"PC-VAN", 23, 5, 10, 30, 0},   // from 22:55: night units of 240 s
           {"NIFTY", 8, 2, 5, 0, 40},      // from 07:57: early-morning minutes
           {"NIFTY", 3, 2, 5, 0, 50},      // from 02:57: the usual price
       }) {
    m.totals = MonthTotals{};
    (void)countLine(parvoxLine(c.endHour, c.endMinute, c.minutes, 0, c.service));
    // The logged charge is 0, and countCallOn writes the telephone charge it worked out back into
    // the record. It stays 0 for NIFTY, which has no telephone group.
    EXPECT_EQ(m.record.charge, c.charge)
        << c.service << " " << int(c.endHour) << ":" << int(c.endMinute);
    EXPECT_EQ(m.totals.classes[kClassNiftyB].amount, c.niftyCharge)
        << c.service << " " << int(c.endHour) << ":" << int(c.endMinute);
  }
}

// The number in brackets is the band's running count, already including the call listed. Night
// hours are given as the reason before the kind of day is looked at. The weekday morning call adds
// no line and takes no number, so the last line is number 4. A name over 20 characters widens its
// field instead of being cut.
TEST_F(AccountingPass, ListsTeleJozuCallsWithTheirReason) {
  m.settings.listTeleJozuCalls = true;
  CallRecord call = dated(1994, 5, 11);
  call.serviceName = "NIFTY-SERVE";
  call.startHour = 23;
  (void)count(call);
  call.date.day = 3;
  call.startHour = 10;
  (void)count(call);
  call.date.day = 14;
  (void)count(call);
  call.date.day = 11;
  (void)count(call);  // a weekday morning: no line
  call.serviceName = "A NAME LONGER THAN TWENTY";
  call.startHour = 5;
  (void)count(call);
  EXPECT_EQ(out,
            "ﾃﾚｼﾞｮｰｽﾞ使用[   1]:[         NIFTY-SERVE 23時より(1994/ 5/11)]\r\n"
            "ﾃﾚｼﾞｮｰｽﾞ使用[   2]:[         NIFTY-SERVE 休日使用(1994/ 5/ 3)]\r\n"
            "ﾃﾚｼﾞｮｰｽﾞ使用[   3]:[         NIFTY-SERVE 週末使用(1994/ 5/14)]\r\n"
            "ﾃﾚｼﾞｮｰｽﾞ使用[   4]:[A NAME LONGER THAN TWENTY  5時より(1994/ 5/11)]\r\n");
}

TEST_F(AccountingPass, TeleJozuListingPausesAtThePageEnd) {
  m.settings.listTeleJozuCalls = true;
  m.pager.keyWait = true;
  // At this page length one line fills the page, so the second call meets the pause before its own
  // line is written.
  m.pager.pageLength = 3;
  CallRecord call = dated(1994, 5, 11);
  call.serviceName = "X";
  call.startHour = 23;
  (void)count(call);
  (void)count(call);
  EXPECT_NE(out.find("(1994/ 5/11)]\r\n[more]\b \b"), std::string::npos);
  // The count starts again at the pause, which leaves only the second line in it.
  EXPECT_EQ(m.pager.linesSincePause, 1);
}

// An unknown network is reported when the call has no price from anywhere, that is, charge 0 in a
// layout priced by networks, or whenever the listing is on. A zero in WTERM.TEL is a logged charge
// like any other and stays silent. The ending about skipped counting is left off when the listing
// is on.
TEST_F(AccountingPass, ReportsUnregisteredNetworksAsAsked) {
  struct Case {
    uint8_t format;
    int32_t loggedCharge;
    bool listAll;
    const char* want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {kAccessLog, 0, false, "『OTHER』は未登録のＮＥＴです。　計測を省きました。\r\n"},
           {kAccessLog, 30, false, ""},
           {kWtermTel, 0, false, ""},
           {kWtermTel, 30, true, "『OTHER』は未登録のＮＥＴです。\r\n"},
           {kAccessLog, 0, true, "『OTHER』は未登録のＮＥＴです。\r\n"},
       }) {
    out.clear();
    m.totals = MonthTotals{};
    m.settings.listUnregisteredNetworks = c.listAll;
    // Some network has to be registered, though not the one called: with an empty list the
    // ACCESS.LOG cases would end the run instead of reporting.
    m.settings.networks = {network("NET", {{{1800, 1800, 1800}, kClassTelephone}})};
    CallRecord call = dated(1994, 5, 11);
    call.serviceName = "OTHER";
    call.durationMinutes = 5;
    call.charge = c.loggedCharge;
    (void)count(call, c.format);
    EXPECT_EQ(out, c.want) << int(c.format) << " " << c.loggedCharge;
    EXPECT_EQ(m.totals.beforeToday, c.loggedCharge);  // the logged charge counts
  }
}

TEST_F(AccountingPass, TheUnregisteredNetworkLineIsAPagerStep) {
  m.pager.keyWait = true;
  m.pager.pageLength = 3;
  m.settings.networks = {network("NET", {{{1800, 1800, 1800}, kClassTelephone}})};
  CallRecord call = dated(1994, 5, 11);
  call.serviceName = "A";
  (void)count(call, kAccessLog);
  // The report goes through the pager like the listings do, so it uses up a line of the page.
  EXPECT_EQ(m.pager.linesSincePause, 1);
  (void)count(call, kAccessLog);  // the page is full
  EXPECT_EQ(m.pager.linesSincePause, 1);
  EXPECT_NE(out.find("[more]"), std::string::npos);
}

// Sums of money and time wrap as 32-bit sums do, and nothing on the way is
// undefined: 100,000 calls of 99:99:99 to a per-minute network, with the
// network charges summed into the day.
TEST_F(AccountingPass, SumsWrapLikeThirtyTwoBitSums) {
  m.settings.sumOtherCharges = true;
  m.settings.networks = {network("NIFTY", {{{1, 1, 1}, kClassTelephone},
                                           {{0, 0, 0}, kClassNiftyC}})};
  CallRecord call = dated(1994, 5, 11);
  call.serviceName = "NIFTY";
  call.durationHours = call.durationMinutes = call.durationSeconds = 99;
  // 362,439 seconds: 6,040 full minutes and 39 seconds, so 6,041 begun minutes at 25 yen make
  // 151,025 yen. The telephone adds 36,243,900 yen. One call fits in 32 bits, but the sum of
  // 100,000 does not.
  const int64_t seconds = 99 * 3600 + 99 * 60 + 99;
  const int64_t nifty = (seconds / 60 + 1) * 25;
  const int64_t phone = seconds * 10 * 10;  // a unit of a tenth of a second
  constexpr int kCalls = 100000;
  for (int i = 0; i < kCalls; ++i) (void)count(call);
  // The group is of class NiftyC, but its charges are added to the sums of NiftyB. Wrapping at
  // each addition leaves the same value as wrapping the full 64-bit product once, so the two can
  // be compared.
  EXPECT_EQ(m.totals.classes[kClassNiftyB].amount, wrap32(nifty * kCalls));
  EXPECT_EQ(m.totals.beforeToday, wrap32((nifty + phone) * kCalls));
  // The total, the tax and the limits are now worked out from sums that have already wrapped.
  finishTotals(m, true);
  EXPECT_EQ(m.totals.total, wrap32((nifty + phone) * kCalls));
}

// Today gets 40 + 70 and the earlier days 50 + 60; the April call is left out. The calls at 23 and
// 22 o'clock are TeleJozu, 50 + 70 = 120, and the first of them is late night too. It also falls
// on a holiday but counts once.
TEST_F(AccountingPass, CountsEveryLineOfEveryLog) {
  addLog("WTERM.TEL", {wtermLine(1994, 5, 20, 10, 40),
                       wtermLine(1994, 4, 30, 10, 999),
                       wtermLine(1994, 5, 3, 23, 50), "not a call",
                       wtermLine(1994, 5, 19, 10, 60)});
  addLog("KT.TEL", {"", "; a comment", wtermLine(1994, 5, 20, 22, 70)});
  EXPECT_FALSE(accountingPass(m, false).end.ended());
  EXPECT_EQ(m.totals.accessCount, 4);
  EXPECT_EQ(m.totals.today, 110);
  EXPECT_EQ(m.totals.beforeToday, 110);
  EXPECT_EQ(m.totals.bands[kLateNightBand].count, 1);
  EXPECT_EQ(m.totals.bands[kTeleJozuBand].count, 2);
  EXPECT_EQ(m.totals.bands[kTeleJozuBand].amount, 120);
  // Only "not a call" is unreadable; the empty line and the comment are passed over without being
  // counted.
  EXPECT_EQ(m.totals.badLineCount, 1);
  EXPECT_EQ(m.totals.total, 220);
}

// The values set beforehand must all vanish, because accountingPass replaces the totals instead of
// adding to them. A registered class starts with its monthly fee as its amount but with no calls.
TEST_F(AccountingPass, StartsFromTheStartTotals) {
  m.totals.accessCount = 7;
  m.totals.today = 500;
  m.totals.classes[kClassAsciiNet].count = 3;
  m.settings.classRegistered[kClassAsciiNet] = true;
  addLog("WTERM.TEL", {wtermLine(1994, 5, 20, 10, 40)});
  EXPECT_FALSE(accountingPass(m, false).end.ended());
  EXPECT_EQ(m.totals.accessCount, 1);
  EXPECT_EQ(m.totals.today, 40);
  EXPECT_EQ(m.totals.classes[kClassAsciiNet].count, 0);
  EXPECT_EQ(m.totals.classes[kClassAsciiNet].amount, kNetworkClasses[kClassAsciiNet].monthlyFee);
}

TEST_F(AccountingPass, AccessLogWithoutNetworksStopsTheRun) {
  addLog("ACCESS.LOG", {accessLine(1994, 5, 11, 10), accessLine(1994, 5, 12, 10),
                        accessLine(1994, 5, 13, 10)});
  const RunEnd end = accountingPass(m, false).end;
  EXPECT_EQ(end.kind, RunEnd::kExit);
  EXPECT_EQ(end.code, 0);
  // The access count is raised before the networks are looked at, so the call that stops the run
  // is in it. The two lines after it are never counted.
  EXPECT_EQ(m.totals.accessCount, 1);
  EXPECT_EQ(out,
            "\r\n"
            "ACCESS.LOG 形式のデータを読み込みましたが YRN.CFG が登録されていないので\r\n"
            "計測が出来ません。\r\n"
            "\r\n"
            "-C オプションによる YRN.CFG の指定をお願いします。\r\n"
            "　　　　　　　　　　　　　　　　　　　　　　　　　　ＹＲＮ v1.49d system.\r\n");
}

// The period is tested before any pricing, so a call outside it needs no network and the run goes
// on.
TEST_F(AccountingPass, AccessLogOutsideThePeriodDoesNotStop) {
  addLog("ACCESS.LOG", {accessLine(1994, 4, 11, 10)});
  EXPECT_FALSE(accountingPass(m, false).end.ended());
  EXPECT_EQ(out, "");
}

// Logs are read in turn and need not be in date order: a call after the
// period does not end the recount.
TEST_F(AccountingPass, RecountSkipsCallsAfterTheClosedPeriod) {
  // The April calls add up to 10 + 20 + 80 = 110. The last one stands after a call of May, so a
  // recount that stopped at the first later date would miss it.
  addLog("WTERM.TEL", {wtermLine(1994, 4, 10, 10, 10), wtermLine(1994, 4, 30, 10, 20),
                       "junk", wtermLine(1994, 5, 31, 10, 40),
                       wtermLine(1994, 4, 20, 10, 80)});
  m.totals.accessCount = 9;
  m.totals.badLineCount = 7;
  EXPECT_FALSE(recountPeriod(m, period(1994, 4, 1, 1994, 4, 30)).ended());
  EXPECT_EQ(m.totals.accessCount, 3);
  // The call of 20 April goes into the "today" sum, since its day number matches the clock's; the
  // total holds it all the same. For this reason recountPeriod puts the over-limit flag back after
  // finishing.
  EXPECT_EQ(m.totals.total, 110);
  // The lines read again are not unreadable twice.
  EXPECT_EQ(m.totals.badLineCount, 7);
}

TEST_F(AccountingPass, RecountLeavesEveryLogAtItsFirstLineAndTheTurnAsItWas) {
  addLog("WTERM.TEL", {wtermLine(1994, 4, 10, 10, 10), wtermLine(1994, 4, 11, 10, 20)});
  addLog("KT.TEL", {wtermLine(1994, 4, 12, 10, 40)});
  m.logs.currentFile = 1;
  EXPECT_FALSE(recountPeriod(m, period(1994, 4, 1, 1994, 4, 30)).ended());
  EXPECT_EQ(m.totals.accessCount, 3);
  EXPECT_EQ(m.logs.currentFile, 1);
  // The reader moves on to the log after currentFile, so with the turn at 1 the next line comes
  // from the second log. The recount had read both logs to the end, so getting the call of the
  // 12th shows that this log was rewound.
  readNextRecord(m.logs, m.record, m.totals.badLineCount);
  EXPECT_EQ(m.logs.currentFile, 2);
  EXPECT_EQ(m.record.date.day, 12);
}

// Sums in yen before tax, the period and the date of the run, then the limits and the flag
// expected from them. The budget is compared with the sums after tax.
struct LimitCase {
  int32_t budget, base, before, today;
  MonthCalendar bounds;
  Date clock;
  int32_t todayLimit, tomorrowLimit;
  bool over;
};

TEST_F(AccountingPass, FinishTotalsGivesTheLimits) {
  // Ends on the 19th, so that 9 days are left after the 10th: today's limit divides by 10, as
  // today shares in it, and tomorrow's by 9.
  const MonthCalendar march = period(1994, 3, 1, 1994, 3, 19);
  const MonthCalendar january = period(1994, 1, 1, 1994, 1, 31);
  const MonthCalendar december = period(1994, 12, 1, 1994, 12, 31);
  const MonthCalendar leap = period(1996, 1, 1, 1996, 1, 31);
  const MonthCalendar from21 = period(1994, 2, 21, 1994, 3, 20);
  for (const LimitCase& c : std::initializer_list<LimitCase>{
           // 9 days left: (5000 - 1030) / 10, (5000 - 1030) / 9.
           {5000, 0, 1000, 0, march, {1994, 3, 10}, 397, 441, false},
           // withTax(386) is 397: equal to the limit is not over.
           {5000, 0, 1000, 386, march, {1994, 3, 10}, 397, 397, false},
           {5000, 0, 1000, 387, march, {1994, 3, 10}, 397, 396, true},
           // The base charge is spent before today.
           {5000, 1000, 0, 0, march, {1994, 3, 10}, 397, 441, false},
           // The last day: the budget over the coming month's days.
           {5000, 0, 0, 0, january, {1994, 1, 31}, 5000, 178, false},
           {5000, 0, 0, 0, december, {1994, 12, 31}, 5000, 161, false},
           {5000, 0, 0, 0, leap, {1996, 1, 31}, 5000, 172, false},
           // Over budget: the limits go negative, truncated toward zero.
           {5000, 0, 6000, 0, march, {1994, 3, 10}, -118, -131, true},
           // Across the month end: 6 days of February and 20 of March left.
           {5000, 0, 0, 0, from21, {1994, 2, 22}, 185, 192, false},
       }) {
    m.totals = MonthTotals{};
    // finishTotals only raises this flag, so a case that goes over would otherwise mark all the
    // later ones.
    m.run.overTodayLimit = false;
    m.settings.budget = c.budget;
    m.settings.baseCharge = c.base;
    // Set anew for each case, as finishTotals adds the base charge to this very sum.
    m.totals.beforeToday = c.before;
    m.totals.today = c.today;
    m.calendar = c.bounds;
    m.run.today = c.clock;
    finishTotals(m, true);
    // Today's limit leaves today's own spending out: with 386 or 387 yen spent today it stays at
    // 397.
    EXPECT_EQ(m.totals.todayLimit, c.todayLimit) << c.before << " " << c.today;
    // Tomorrow's limit takes today's spending in. With 1,386 yen in all, 1,427 after tax, (5000 -
    // 1427) / 9 gives 397; one yen more gives 396. On the last day it is the whole budget over the
    // days of the next month, such as 5000 / 28 = 178.
    EXPECT_EQ(m.totals.tomorrowLimit, c.tomorrowLimit)
        << c.before << " " << c.today;
    // Over means strictly more than the limit: 387 yen is 398 after tax and passes 397. A negative
    // limit is exceeded even by a day without calls.
    EXPECT_EQ(m.run.overTodayLimit, c.over) << c.before << " " << c.today;
  }
}

// The parts differ in their decimal places, so 1234 shows each one added once: 1000 + 200 + 30 +
// 4. The TTNet charge joins only the total. The base charge is written into beforeToday itself, so
// finishing the same totals twice would add it twice.
TEST_F(AccountingPass, TotalHoldsTheBaseChargeAndTtnet) {
  m.settings.baseCharge = 1000;
  m.totals.beforeToday = 200;
  m.totals.today = 30;
  m.totals.classes[kClassTtnet].amount = 4;
  m.calendar = period(1994, 3, 1, 1994, 3, 31);
  m.run.today = {1994, 3, 10};
  finishTotals(m, false);
  EXPECT_EQ(m.totals.beforeToday, 1200);
  EXPECT_EQ(m.totals.total, 1234);
}

// finishTotals sets the flag when today's sum passes the limit and has no branch that lowers it,
// so a true from before must come through a day without calls.
TEST_F(AccountingPass, OverLimitIsNeverCleared) {
  m.run.overTodayLimit = true;
  m.calendar = period(1994, 3, 1, 1994, 3, 31);
  m.run.today = {1994, 3, 10};
  finishTotals(m, false);
  EXPECT_TRUE(m.run.overTodayLimit);
}

}  // namespace

}  // namespace yrn
