#include "monitor/accounting/accounting_pass.h"

#include <cstdint>
#include <string>

#include "common/display.h"
#include "monitor/accounting/day_amounts.h"
#include "monitor/accounting/limits.h"
#include "monitor/accounting/split_branch.h"
#include "monitor/driver/pager.h"
#include "monitor/feelog/fee_reader.h"
#include "monitor/feelog/line_parser.h"
#include "monitor/tariff/calendar.h"
#include "monitor/tariff/call_charge.h"
#include "monitor/tariff/callable.h"
#include "monitor/tariff/day_class.h"
#include "platform/console.h"

namespace yrn {
using namespace common;

namespace {

// Sums are 32-bit as in the logs' era; a sum that overflows wraps instead of
// being undefined.
void addYen(int32_t& sum, int32_t amount) {
  sum = static_cast<int32_t>(static_cast<uint32_t>(sum) +
                             static_cast<uint32_t>(amount));
}

int32_t truncated(int64_t value) { return static_cast<int32_t>(value); }

CalendarDate dateOf(const CallRecord& record) {
  return CalendarDate{record.year, record.month, record.day};
}

// ACCESS.LOG lines carry no charge: without networks nothing can be priced.
void stopForUnpricedAccessLog(Monitor& m) {
  Console& con = m.console;
  consoleWriteLine(con);
  consoleWriteLine(
      con, "ACCESS.LOG 形式のデータを読み込みましたが YRN.CFG が登録されていないので");
  consoleWriteLine(con, "計測が出来ません。");
  consoleWriteLine(con);
  consoleWriteLine(con, "-C オプションによる YRN.CFG の指定をお願いします。");
  std::string signature;
  for (int i = 0; i < 22; ++i) signature += "　";
  consoleWriteLine(con, signature + "　　　　ＹＲＮ v" + kVersionText + " system.");
  consoleFlush(con);
  endRun(m.run, 0);
}

enum class TeleJozuReason { Night, Holiday, Saturday };

// One line of the -2 listing for the call just counted in TeleJozu hours.
void listTeleJozuCall(Monitor& m, TeleJozuReason reason) {
  const CallRecord& r = m.record;
  std::string line = "ﾃﾚｼﾞｮｰｽﾞ使用[" +
                     inField(decimalText(m.totals.teleJozuBandCount), 4) +
                     "]:[" + inField(r.serviceName, 20);
  if (reason == TeleJozuReason::Night) {
    line += " " + inField(decimalText(r.startHour), 2) + "時より(" +
            decimalText(r.year);
  } else {
    line += reason == TeleJozuReason::Holiday ? " 休日使用(" : " 週末使用(";
    line += inField(decimalText(r.year), 4);
  }
  line += "/" + inField(decimalText(r.month), 2) + "/" +
          inField(decimalText(r.day), 2) + ")]";
  pagedLine(m, line);
}

// The band sums of a counted call, on its start hour and day class.
void countBands(Monitor& m) {
  CallRecord& r = m.record;
  MonthTotals& t = m.totals;
  const CalendarDate date = dateOf(r);
  const DayClass day = dayClassOf(m.dayClass, m.settings.extraHolidays, date);
  const bool holiday = day.holiday;
  const bool saturday = day.saturday;

  if (r.ttnetBand &&
      (r.startHour >= 19 || r.startHour <= 7 || holiday || saturday)) {
    t.ttnetBandCount++;
    addYen(t.ttnetBandAmount, r.charge);
  }
  if (r.lateNightEligible && (r.startHour >= 23 || r.startHour <= 7)) {
    t.lateNightCount++;
    addYen(t.lateNightAmount, r.charge);
  }
  if (!r.teleJozuEligible) return;
  TeleJozuReason reason;
  if (r.startHour >= 22 || r.startHour <= 7) {
    reason = TeleJozuReason::Night;
  } else if (holiday) {
    reason = TeleJozuReason::Holiday;
  } else if (saturday) {
    reason = TeleJozuReason::Saturday;
  } else {
    return;
  }
  t.teleJozuBandCount++;
  addYen(t.teleJozuBandAmount, r.charge);
  if (m.settings.listTeleJozuCalls) listTeleJozuCall(m, reason);
}

}  // namespace

void clearRunningTotals(MonthTotals& t) {
  t.accessCount = 0;
  t.beforeToday = 0;
  t.today = 0;
  t.lateNightAmount = 0;
  t.lateNightCount = 0;
  t.teleJozuBandAmount = 0;
  t.teleJozuBandCount = 0;
  t.ttnetBandAmount = 0;
  t.ttnetBandCount = 0;
  t.teleWiseAmount = 0;
  t.teleWiseCount = 0;
  t.dialQ2Amount = 0;
  t.dialQ2Count = 0;
  t.otherCharge = 0;
  t.otherCount = 0;
  t.sCharge = 0;
  t.dayAmounts.fill(0);
  t.dayCalls.fill(0);
}

bool isInPeriod(const CallRecord& r, const MonthCalendar& b) {
  if (r.year < b.periodStartYear || r.year > b.periodEndYear) return false;
  if (r.month != b.periodStartMonth && r.month != b.periodEndMonth) {
    return false;
  }
  bool result = false;
  // A period that runs over the new year holds December of its start year
  // and January of its end year only.
  if (r.month == b.periodStartMonth && r.day >= b.periodStartDay &&
      r.day <= daysInMonth(b.periodStartYear, b.periodStartMonth) &&
      r.year == b.periodStartYear) {
    result = true;
  }
  if (r.month == b.periodEndMonth && r.day >= 1 && r.day <= b.periodEndDay) {
    result = r.month == 1 ? r.year == b.periodEndYear : true;
  }
  return result;
}

bool isAfterPeriod(const CallRecord& r, const MonthCalendar& b) {
  return r.year >= b.periodEndYear && r.month >= b.periodEndMonth &&
         r.day > b.periodEndDay;
}

void countCall(Monitor& m, const MonthCalendar& bounds) {
  CallRecord& r = m.record;
  MonthTotals& t = m.totals;
  if (isAfterPeriod(r, bounds)) return;
  r.inPeriod = isInPeriod(r, bounds);
  r.teleJozuEligible = true;
  r.lateNightEligible = true;
  r.ttnetBand = false;
  if (!r.inPeriod) return;

  t.accessCount++;
  // PARVOX.TEL logs the end of the call; the price and the bands both go by
  // the hour it began.
  if (m.reader.currentFormat == kParvoxTel) startFromEnd(r);
  const int32_t ttnetBefore = t.ttnetCharge;  // the call's TTNet charge is a day's spending too
  if (!m.settings.networks.empty()) {
    priceCall(m);
  } else if (m.reader.currentFormat == kAccessLog) {
    stopForUnpricedAccessLog(m);
    return;
  }

  int32_t amount = r.charge;
  addYen(amount, r.dialQ2Charge);
  if (m.settings.sumOtherCharges) {
    addYen(amount, r.otherCharge);
    addYen(amount, r.asciiNetCharge);
    addYen(amount, r.niftyCharge);
    addYen(amount, r.sCharge);
  }
  // Only the day of the month tells today's calls from the others.
  addYen(r.day == m.run.today.day ? t.today : t.beforeToday, amount);
  addDayAmount(t, bounds, r.month, r.day, amount + (t.ttnetCharge - ttnetBefore));

  countBands(m);
}

void accountingPass(Monitor& m) {
  clearRunningTotals(m.totals);
  m.totals.asciiNetCount = 0;
  // After a divider run (and its monthly report) every log is read again
  // from its first line, so the counting starts over from these values.
  const MonthTotals atStart = m.totals;
  do {
    readNextRecord(m);
    // The offer to split a log that holds old months, before the record is
    // counted.
    if (offerSplit(m)) m.totals = atStart;
    if (m.run.finished) return;
    if (m.record.valid) countCall(m, m.calendar);
    if (m.run.finished) return;
  } while (anyFeeFileHasLines(m.settings.feeFiles, m.reader.currentFile));
  // A log that could not be read to its end leaves the month uncounted.
  const FeeFileList& files = m.settings.feeFiles;
  for (int i = 1; i <= files.count; ++i) {
    if (Status read = readerStatus(files.entries[i].file); !read) {
      failRun(m.run, read.error);
      return;
    }
  }
  finishTotals(m, true);
}

void totalPeriod(Monitor& m, const MonthCalendar& closed) {
  clearRunningTotals(m.totals);
  for (;;) {
    // Logs are read in turn and need not be in date order: a call after
    // the period is skipped like any other outside it.
    if (m.record.valid) {
      countCall(m, closed);
      if (m.run.finished) return;
    }
    if (!anyFeeFileHasLines(m.settings.feeFiles, m.reader.currentFile)) return;
    readNextRecord(m);
  }
}

void finishTotals(Monitor& m, bool withCallableTime) {
  finishTotalsAt(m, withCallableTime, clockToday(), clockHour());
}

void finishTotalsAt(Monitor& m, bool withCallableTime, DateValue clockDate,
                    int hour) {
  MonthTotals& t = m.totals;
  const Settings& s = m.settings;
  addYen(t.beforeToday, s.baseCharge);
  t.total = t.beforeToday;
  addYen(t.total, t.today);
  addYen(t.total, t.ttnetCharge);

  const int64_t left = daysLeft(m.calendar, clockDate);
  t.todayLimit = truncated((int64_t{s.budget} - withTax(t.beforeToday, s.taxRate)) /
                           (left + 1));
  const int64_t remaining = int64_t{s.budget} - withTax(t.total, s.taxRate);
  if (left != 0) {
    t.tomorrowLimit = truncated(remaining / left);
  } else {
    // The last day of the period: a day's share of the coming month.
    int nextYear = clockDate.year;
    int nextMonth = clockDate.month + 1;
    if (nextMonth > 12) {
      nextMonth = 1;
      nextYear++;
    }
    t.tomorrowLimit = truncated(s.budget / daysInMonth(nextYear, nextMonth));
  }

  const int32_t todayWithTax = withTax(t.today, s.taxRate);
  if (todayWithTax > t.todayLimit) m.run.overTodayLimit = true;
  if (withCallableTime && s.showCallableTime) {
    computeCallableTime(s, m.callable,
                        truncated(int64_t{t.todayLimit} - todayWithTax),
                        clockDate, hour);
  }
}

}  // namespace yrn
