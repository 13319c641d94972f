#include "monitor/accounting/accounting_pass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "monitor/feelog/call_record.h"
#include "platform/console.h"
#include "tests/fee_lines.h"

namespace yrn {
using namespace common;

namespace fs = std::filesystem;

namespace {

MonthCalendar period(uint16_t sy, uint8_t sm, uint8_t sd, uint16_t ey,
                     uint8_t em, uint8_t ed) {
  return MonthCalendar{sy, sm, sd, ey, em, ed};
}

CallRecord dated(uint16_t year, uint8_t month, uint8_t day) {
  CallRecord r;
  r.year = year;
  r.month = month;
  r.day = day;
  r.valid = true;
  return r;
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

class AccountingPass : public ::testing::Test {
 protected:
  AccountingPass() : console(captureConsole(&out)), m(console) {
    m.run.today = DateValue{1994, 5, 20};
    m.calendar = period(1994, 5, 1, 1994, 5, 31);
  }
  void SetUp() override {
    char pattern[] = "/tmp/yrn_pass_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    FeeFileList& list = m.settings.feeFiles;
    for (int i = 1; i <= list.count; ++i) {
      if (isOpen(list.entries[i].file)) closeTextFile(list.entries[i].file);
    }
    fs::remove_all(root);
  }

  // Adds an open log holding the lines to the fee-file list.
  void addLog(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = (root / name).string();
    std::ofstream file(path, std::ios::binary);
    for (const std::string& line : lines) file << line << "\r\n";
    file.close();
    FeeFileList& list = m.settings.feeFiles;
    FeeFile& entry = list.entries[++list.count];
    ASSERT_TRUE(openTextFile(entry.file, path));
    entry.path = path;
    entry.active = true;
  }

  // Counts a record of the given start hour and date.
  void count(const CallRecord& record, uint8_t format = kWtermTel) {
    m.record = record;
    m.reader.currentFormat = format;
    countCall(m, m.calendar);
  }

  std::string out;
  Console console;
  Monitor m;
  fs::path root;
};

TEST(IsInPeriod, FollowsTheMonthsOfThePeriod) {
  struct Case {
    MonthCalendar bounds;
    CallRecord record;
    bool want;
  };
  const MonthCalendar may = period(1994, 5, 1, 1994, 5, 31);
  const MonthCalendar from21 = period(1994, 2, 21, 1994, 3, 20);
  const MonthCalendar newYear = period(1993, 12, 20, 1994, 1, 19);
  for (const Case& c : std::initializer_list<Case>{
           {may, dated(1994, 4, 30), false},
           {may, dated(1994, 5, 1), true},
           {may, dated(1994, 5, 31), true},
           {may, dated(1994, 6, 1), false},
           {may, dated(1993, 5, 10), false},
           {may, dated(1995, 5, 10), false},
           {from21, dated(1994, 2, 20), false},
           {from21, dated(1994, 2, 21), true},
           {from21, dated(1994, 2, 28), true},
           {from21, dated(1994, 2, 29), false},  // not a day of 1994
           {from21, dated(1994, 3, 1), true},
           {from21, dated(1994, 3, 20), true},
           {from21, dated(1994, 3, 21), false},
           {from21, dated(1994, 3, 0), false},
           {newYear, dated(1993, 12, 19), false},
           {newYear, dated(1993, 12, 20), true},
           {newYear, dated(1993, 12, 31), true},
           {newYear, dated(1994, 1, 5), true},
           {newYear, dated(1993, 1, 5), false},
           {newYear, dated(1994, 1, 20), false},
           // December of the end year belongs to the next period.
           {newYear, dated(1994, 12, 25), false},
       }) {
    EXPECT_EQ(isInPeriod(c.record, c.bounds), c.want)
        << c.record.year << "/" << int(c.record.month) << "/"
        << int(c.record.day) << " in " << c.bounds.periodStartYear << "/"
        << int(c.bounds.periodStartMonth);
  }
}

TEST_F(AccountingPass, TodayIsTheDayOfTheMonth) {
  CallRecord call = dated(1994, 5, 20);
  call.charge = 40;
  count(call);
  call.day = 19;
  call.charge = 30;
  count(call);
  call.month = 4;  // the 20th of last month lies outside the period
  call.day = 20;
  count(call);
  EXPECT_EQ(m.totals.accessCount, 2);
  EXPECT_EQ(m.totals.today, 40);
  EXPECT_EQ(m.totals.beforeToday, 30);
  EXPECT_FALSE(m.record.inPeriod);
}

TEST_F(AccountingPass, NetworkChargesJoinTheDayOnlyWhenSummed) {
  CallRecord call = dated(1994, 5, 20);
  call.charge = 100;
  call.dialQ2Charge = 1;
  call.otherCharge = 10;
  call.asciiNetCharge = 100;
  call.niftyCharge = 1000;
  call.sCharge = 10000;
  count(call);
  EXPECT_EQ(m.totals.today, 101);
  m.settings.sumOtherCharges = true;
  count(call);
  EXPECT_EQ(m.totals.today, 101 + 11211);
}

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
    count(call);
    EXPECT_EQ(m.totals.lateNightCount, c.lateNight ? 1 : 0)
        << int(c.day) << " " << int(c.hour);
    EXPECT_EQ(m.totals.lateNightAmount, c.lateNight ? 30 : 0);
    EXPECT_EQ(m.totals.teleJozuBandCount, c.teleJozu ? 1 : 0)
        << int(c.day) << " " << int(c.hour);
    EXPECT_EQ(m.totals.teleJozuBandAmount, c.teleJozu ? 30 : 0);
    EXPECT_EQ(m.totals.ttnetBandCount, 0);
  }
}

TEST_F(AccountingPass, TtnetCallsCountInTheTtnetHoursOnly) {
  NetworkEntry ttnet;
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
    count(call);
    EXPECT_EQ(m.totals.ttnetBandCount, c.band ? 1 : 0)
        << int(c.day) << " " << int(c.hour);
    EXPECT_EQ(m.totals.lateNightCount, 0);
    EXPECT_EQ(m.totals.teleJozuBandCount, 0);
    EXPECT_EQ(m.totals.ttnetCount, 1);
  }
}

TEST_F(AccountingPass, ParvoxCallsTakeTheirBandsFromTheRealStart) {
  // Ended at 00:05 after ten minutes: started at 23:55 the day before.
  CallRecord call = dated(1994, 5, 11);
  call.startHour = 0;
  call.startMinute = 5;
  call.endMinute = 10;
  call.charge = 20;
  count(call, kParvoxTel);
  EXPECT_EQ(m.record.startHour, 23);
  EXPECT_EQ(m.totals.lateNightCount, 1);
}

// PARVOX.TEL logs the end of a call; its price follows the hour the call
// began, like that of every other log.
TEST_F(AccountingPass, ParvoxCallsArePricedAtTheirRealStart) {
  NetworkEntry phone;
  phone.name = "PC-VAN";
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
    CallRecord call = dated(1994, 5, 11);
    call.serviceName = c.service;
    call.startHour = c.endHour;
    call.startMinute = c.endMinute;
    call.endMinute = c.minutes;
    call.durationMinutes = c.minutes;
    count(call, kParvoxTel);
    EXPECT_EQ(m.record.charge, c.charge)
        << c.service << " " << int(c.endHour) << ":" << int(c.endMinute);
    EXPECT_EQ(m.record.niftyCharge, c.niftyCharge)
        << c.service << " " << int(c.endHour) << ":" << int(c.endMinute);
  }
}

TEST_F(AccountingPass, ListsTeleJozuCallsWithTheirReason) {
  m.settings.listTeleJozuCalls = true;
  CallRecord call = dated(1994, 5, 11);
  call.serviceName = "NIFTY-SERVE";
  call.startHour = 23;
  count(call);
  call.day = 3;
  call.startHour = 10;
  count(call);
  call.day = 14;
  count(call);
  call.day = 11;
  count(call);  // a weekday morning: no line
  call.serviceName = "A NAME LONGER THAN TWENTY";
  call.startHour = 5;
  count(call);
  EXPECT_EQ(out,
            "ﾃﾚｼﾞｮｰｽﾞ使用[   1]:[         NIFTY-SERVE 23時より(1994/ 5/11)]\r\n"
            "ﾃﾚｼﾞｮｰｽﾞ使用[   2]:[         NIFTY-SERVE 休日使用(1994/ 5/ 3)]\r\n"
            "ﾃﾚｼﾞｮｰｽﾞ使用[   3]:[         NIFTY-SERVE 週末使用(1994/ 5/14)]\r\n"
            "ﾃﾚｼﾞｮｰｽﾞ使用[   4]:[A NAME LONGER THAN TWENTY  5時より(1994/ 5/11)]\r\n");
}

TEST_F(AccountingPass, TeleJozuListingPausesAtThePageEnd) {
  m.settings.listTeleJozuCalls = true;
  m.settings.keyWait = true;
  m.run.pageLength = 3;
  CallRecord call = dated(1994, 5, 11);
  call.serviceName = "X";
  call.startHour = 23;
  count(call);
  count(call);
  EXPECT_NE(out.find("(1994/ 5/11)]\r\n[more]\b \b"), std::string::npos);
  EXPECT_EQ(m.run.linesSincePause, 1);
}

TEST_F(AccountingPass, CountsEveryLineOfEveryLog) {
  addLog("WTERM.TEL", {wtermLine(1994, 5, 20, 10, 40),
                       wtermLine(1994, 4, 30, 10, 999),
                       wtermLine(1994, 5, 3, 23, 50), "not a call",
                       wtermLine(1994, 5, 19, 10, 60)});
  addLog("KT.TEL", {"", "; a comment", wtermLine(1994, 5, 20, 22, 70)});
  accountingPass(m);
  EXPECT_FALSE(m.run.finished);
  EXPECT_EQ(m.totals.accessCount, 4);
  EXPECT_EQ(m.totals.today, 110);
  EXPECT_EQ(m.totals.beforeToday, 110);
  EXPECT_EQ(m.totals.lateNightCount, 1);
  EXPECT_EQ(m.totals.teleJozuBandCount, 2);
  EXPECT_EQ(m.totals.teleJozuBandAmount, 120);
  EXPECT_EQ(m.totals.badLineCount, 1);
  EXPECT_EQ(m.totals.total, 220);
}

TEST_F(AccountingPass, StartsFromZeroButKeepsTheNetworkSums) {
  m.totals.accessCount = 7;
  m.totals.today = 500;
  m.totals.asciiNetCount = 3;
  m.totals.asciiNetCharge = 200;
  m.totals.badLineCount = 2;
  addLog("WTERM.TEL", {wtermLine(1994, 5, 20, 10, 40)});
  accountingPass(m);
  EXPECT_EQ(m.totals.accessCount, 1);
  EXPECT_EQ(m.totals.today, 40);
  EXPECT_EQ(m.totals.asciiNetCount, 0);
  EXPECT_EQ(m.totals.asciiNetCharge, 200);
  EXPECT_EQ(m.totals.badLineCount, 2);
}

TEST_F(AccountingPass, AccessLogWithoutNetworksStopsTheRun) {
  addLog("ACCESS.LOG", {accessLine(1994, 5, 11, 10), accessLine(1994, 5, 12, 10),
                        accessLine(1994, 5, 13, 10)});
  accountingPass(m);
  EXPECT_TRUE(m.run.finished);
  EXPECT_EQ(m.run.exitCode, 0);
  EXPECT_EQ(m.totals.accessCount, 1);
  EXPECT_EQ(out,
            "\r\n"
            "ACCESS.LOG 形式のデータを読み込みましたが YRN.CFG が登録されていないので\r\n"
            "計測が出来ません。\r\n"
            "\r\n"
            "-C オプションによる YRN.CFG の指定をお願いします。\r\n"
            "　　　　　　　　　　　　　　　　　　　　　　　　　　ＹＲＮ v1.49d system.\r\n");
}

TEST_F(AccountingPass, AccessLogOutsideThePeriodDoesNotStop) {
  addLog("ACCESS.LOG", {accessLine(1994, 4, 11, 10)});
  accountingPass(m);
  EXPECT_FALSE(m.run.finished);
  EXPECT_EQ(out, "");
}

// Logs are read in turn and need not be in date order: a call after the
// period does not end the recount.
TEST_F(AccountingPass, RecountSkipsCallsAfterTheClosedPeriod) {
  addLog("WTERM.TEL", {wtermLine(1994, 4, 10, 10, 10), wtermLine(1994, 4, 30, 10, 20),
                       "junk", wtermLine(1994, 5, 31, 10, 40),
                       wtermLine(1994, 4, 20, 10, 80)});
  m.totals.accessCount = 9;
  m.record = dated(1994, 4, 1);  // what the report read before the recount
  m.record.charge = 5;
  totalPeriod(m, period(1994, 4, 1, 1994, 4, 30));
  EXPECT_EQ(m.totals.accessCount, 4);
  EXPECT_EQ(m.totals.beforeToday + m.totals.today, 115);
}

TEST_F(AccountingPass, RecountSkipsRecordsThatAreNoCalls) {
  addLog("WTERM.TEL", {wtermLine(1994, 4, 10, 10, 10)});
  m.record = dated(1994, 5, 9);  // would end the recount if it were a call
  m.record.valid = false;
  totalPeriod(m, period(1994, 4, 1, 1994, 4, 30));
  EXPECT_EQ(m.totals.accessCount, 1);
}

struct LimitCase {
  int32_t budget, base, before, today;
  MonthCalendar bounds;
  DateValue clock;
  int32_t todayLimit, tomorrowLimit;
  bool over;
};

TEST_F(AccountingPass, FinishTotalsGivesTheLimits) {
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
    m.run.overTodayLimit = false;
    m.settings.budget = c.budget;
    m.settings.baseCharge = c.base;
    m.totals.beforeToday = c.before;
    m.totals.today = c.today;
    m.calendar = c.bounds;
    finishTotalsAt(m, true, c.clock, 10);
    EXPECT_EQ(m.totals.todayLimit, c.todayLimit) << c.before << " " << c.today;
    EXPECT_EQ(m.totals.tomorrowLimit, c.tomorrowLimit)
        << c.before << " " << c.today;
    EXPECT_EQ(m.run.overTodayLimit, c.over) << c.before << " " << c.today;
  }
}

TEST_F(AccountingPass, TotalHoldsTheBaseChargeAndTtnet) {
  m.settings.baseCharge = 1000;
  m.totals.beforeToday = 200;
  m.totals.today = 30;
  m.totals.ttnetCharge = 4;
  m.calendar = period(1994, 3, 1, 1994, 3, 31);
  finishTotalsAt(m, false, {1994, 3, 10}, 10);
  EXPECT_EQ(m.totals.beforeToday, 1200);
  EXPECT_EQ(m.totals.total, 1234);
}

TEST_F(AccountingPass, OverLimitIsNeverCleared) {
  m.run.overTodayLimit = true;
  m.calendar = period(1994, 3, 1, 1994, 3, 31);
  finishTotalsAt(m, false, {1994, 3, 10}, 10);
  EXPECT_TRUE(m.run.overTodayLimit);
}

}  // namespace

}  // namespace yrn
