#include "monitor/accounting/accounting_pass.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/display.h"
#include "common/wrap.h"
#include "feelog/fee_reader.h"
#include "feelog/log_formats.h"
#include "monitor/accounting/day_amounts.h"
#include "monitor/accounting/limits.h"
#include "monitor/tariff/calendar.h"
#include "monitor/tariff/call_charge.h"
#include "monitor/tariff/callable.h"
#include "monitor/tariff/time_bands.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace {

// The calls of a log that carries no charge are priced by the networks
// alone: without networks none can be counted.
void stopForUnpriced(Console& con, const LogFormat& format) {
  consoleWriteLine(con);
  consoleWriteLine(con, std::string(format.name) +
                            " 形式のデータを読み込みましたが YRN.CFG が登録されていないので");
  consoleWriteLine(con, "計測が出来ません。");
  consoleWriteLine(con);
  consoleWriteLine(con, "-C オプションによる YRN.CFG の指定をお願いします。");
  std::string signature;
  for (int i = 0; i < 22; ++i) signature += "　";
  consoleWriteLine(con, signature + "　　　　ＹＲＮ v" + kVersionText + " system.");
  consoleFlush(con);
}

// The line's text after the service name: with the listing of networks
// asked for, the call is counted all the same.
constexpr std::string_view kUnregisteredListed = "』は未登録のＮＥＴです。";
constexpr std::string_view kUnregisteredSkipped = "』は未登録のＮＥＴです。　計測を省きました。";

void reportUnregistered(Pager& pager, const CallRecord& call, bool listing) {
  pagedLineOf(pager, {"『", call.serviceName, listing ? kUnregisteredListed : kUnregisteredSkipped});
}

// One line of the -2 listing for the call just counted in TeleJozu hours:
// why it is in them (the night, a holiday, a Saturday) and when it was.
void listTeleJozuCall(Pager& pager, const CallRecord& r, uint16_t count, DayClass day) {
  std::string line = "ﾃﾚｼﾞｮｰｽﾞ使用[" + inField(decimalText(count), 4) + "]:[" +
                     inField(r.serviceName, 20);
  if (inTeleJozuNight(r.startHour)) {
    line += " " + inField(decimalText(r.startHour), 2) + "時より(" +
            decimalText(r.date.year);
  } else {
    line += day == DayClass::Holiday ? " 休日使用(" : " 週末使用(";
    line += inField(decimalText(r.date.year), 4);
  }
  line += "/" + inField(decimalText(r.date.month), 2) + "/" +
          inField(decimalText(r.date.day), 2) + ")]";
  pagedLine(pager, line);
}

// What a call adds to today's or the earlier days' sum (`days`: the
// telephone charge and the classes counted with it), and what it adds to
// its day and the period's total besides.
struct CallAmounts {
  int64_t days = 0;
  int64_t periodOnly = 0;
};

// Adds the charges of the call's classes to their sums, and the charges
// TeleWise applies to; gives what the call adds to the days, `telephone`
// (its telephone charge) with the classes counted with it.
CallAmounts addCharges(MonthTotals& t, const CallCharges& c, int32_t telephone,
                       bool sumOtherCharges) {
  addTo(t.teleWiseAmount, c.teleWise);
  t.teleWiseCount += c.teleWiseCount;
  CallAmounts amounts{telephone, 0};
  const uint8_t classCount = c.classCount;
  for (uint8_t i = 0; i < classCount; ++i) {
    // Each field read before the sums are stored to.
    const NetworkClass code = c.classes[i].sums;
    const uint8_t groups = c.classes[i].groups;
    const int32_t yen = c.classes[i].yen;
    const int32_t seconds = c.classes[i].seconds;
    const InTotal inTotal = c.classes[i].inTotal;
    ClassSums& sums = t.classes[code];
    addTo(sums.amount, yen);
    sums.count += groups;
    addTo(sums.seconds, seconds);
    switch (inTotal) {
      case InTotal::Always:
        amounts.days += yen;
        break;
      case InTotal::WhenSummed:
        if (sumOtherCharges) amounts.days += yen;
        break;
      case InTotal::PeriodOnly:
        amounts.periodOnly += yen;
        break;
    }
  }
  return amounts;
}

// The sums of the discount bands the call counts in (`bands`), with its
// telephone charge.
void countBands(MonthTotals& t, DiscountBands bands, int32_t telephone) {
  for (uint8_t b = 0; b < kDiscountBandCount; ++b) {
    if ((bands & bandSet(static_cast<DiscountBand>(b))) == 0) continue;
    t.bands[b].count++;
    addTo(t.bands[b].amount, telephone);
  }
}

// Rewinds every log; the reader's turn begins again after `from`.
RunEnd rewindAll(Monitor& m, uint8_t from) {
  m.logs.currentFile = from;
  closeAllFeeFiles(m.logs);
  if (Status opened = reopenAllFeeFiles(m.logs); !opened) {
    return runtimeError(opened.error);
  }
  return goOn();
}

// The observer's view of the call just counted and of the line just read.
void tellCounted(const Monitor& m, const CallCharges& charges, int32_t loggedCharge,
                 int32_t yen) {
  const uint8_t file = m.logs.currentFile;
  m.observer->counted(m.observer->context,
                      {file, m.logs.entries[file].file.linesRead, &formatOfLastLine(m.logs),
                       &m.record, &charges, loggedCharge, yen});
}

void tellUnreadable(const Monitor& m) {
  const uint8_t file = m.logs.currentFile;
  m.observer->unreadable(m.observer->context,
                         {file, m.logs.entries[file].file.linesRead, m.record.line});
}

}  // namespace

RunEnd countCallOn(Monitor& m, MonthTotals& t, CountedDay counted) {
  CallRecord& r = m.record;
  const Settings& s = m.settings;
  const LogFormat& format = formatOfLastLine(m.logs);
  // Only a call of the period is cut into all its fields; the price and the
  // bands both go by the hour it began.
  completeRecord(r, format);

  t.accessCount++;
  const PricedNetwork* network = nullptr;
  if (!s.networks.empty()) {
    network = networkOf(m.networkIndex, r.serviceName);
    if (network == nullptr &&
        ((r.charge == 0 && format.pricedByNetworks) || s.listUnregisteredNetworks)) {
      reportUnregistered(m.pager, r, s.listUnregisteredNetworks);
    }
  } else if (format.pricedByNetworks) {
    stopForUnpriced(m.console, format);
    return exitWith(0);
  }
  CallCharges& charges = m.charges;
  const int32_t loggedCharge = r.charge;
  int32_t telephone = loggedCharge;
  DiscountBands bands = 0;
  CallAmounts amounts{loggedCharge, 0};
  if (network != nullptr) {
    priceCall(charges, *network, r, m.connectAllowances[m.logs.currentFormat], counted.dayClass,
              t.classes);
    // The telephone charge and the bands, read once: the sums below are
    // stored where the compiler cannot tell them from the charges.
    telephone = charges.telephone;
    bands = charges.bands;
    r.charge = telephone;
    amounts = addCharges(t, charges, telephone, s.sumOtherCharges);
  } else {
    // The logged charge stands; only an observer looks at the charges.
    bands = kBandsOfEveryCall & hourBandsAt(r.startHour, counted.dayClass).bands;
    if (m.observer != nullptr) chargesAsLogged(charges, r, counted.dayClass);
  }
  // Only the day of the month tells today's calls from the others.
  addTo(r.date.day == m.run.today.day ? t.today : t.beforeToday, amounts.days);
  // The charges that are the period's alone (TTNet's) are a day's spending too.
  addDayAmount(t, counted.slot, wrap32(amounts.days + amounts.periodOnly));

  countBands(t, bands, telephone);
  if (s.listTeleJozuCalls && (bands & bandSet(kTeleJozuBand)) != 0) {
    listTeleJozuCall(m.pager, r, t.bands[kTeleJozuBand].count, counted.dayClass);
  }
  if (m.observer != nullptr) {
    tellCounted(m, charges, loggedCharge, wrap32(amounts.days + amounts.periodOnly));
  }
  return goOn();
}

void prepareCount(Monitor& m) {
  m.countedDays = countedDays(m.calendar, m.settings.extraHolidays);
  m.networkIndex = indexNetworks(m.settings.networks);
  m.connectAllowances = connectAllowancesOf(m.settings);
}

namespace {

// A call of a month before the period: neither in it nor dated after it (a
// clock set back gives no old month, and a cut-off after such a call would
// take the current month out of its log).
bool isBeforePeriod(const Date& date, const MonthCalendar& period) {
  return !isInPeriod(date, period) && !(date > period.end);
}

// The next call of the logs for a pass with an observer: record by record,
// so that the observer is told of every line not read as a call.
bool nextObservedCall(Monitor& m) {
  while (anyFeeFileHasLines(m.logs)) {
    const uint16_t badLines = m.totals.badLineCount;
    readNextRecord(m.logs, m.record, m.totals.badLineCount);
    if (m.totals.badLineCount != badLines) tellUnreadable(m);
    if (m.record.valid) return true;
  }
  return false;
}

// The next call of the logs as nextCall reads it, or record by record for
// a pass with an observer.
bool nextCountedCall(Monitor& m) {
  if (m.observer == nullptr) return nextCall(m.logs, m.record, m.totals.badLineCount);
  return nextObservedCall(m);
}

// countCalls with an observer or with a stop at an old month.
PassEnd countCallsStepByStep(Monitor& m, bool stopAtOldMonth) {
  while (nextCountedCall(m)) {
    if (stopAtOldMonth && isBeforePeriod(m.record.date, m.calendar) &&
        anyFeeFileHasLines(m.logs)) {
      return {goOn(), true};
    }
    if (RunEnd end = countCall(m, m.countedDays); end.ended()) return {end};
  }
  return {goOn()};
}

// The calls from the next one of the logs on, counted into m.totals as
// they stand; nothing is finished. A pass with no observer and no stop, as
// nearly every pass is, keeps to the plain loop of nextCall.
PassEnd countCalls(Monitor& m, bool stopAtOldMonth) {
  if (m.observer != nullptr || stopAtOldMonth) {
    if (PassEnd pass = countCallsStepByStep(m, stopAtOldMonth); pass.end.ended() || pass.atOldMonth) {
      return pass;
    }
  } else {
    while (nextCall(m.logs, m.record, m.totals.badLineCount)) {
      if (RunEnd end = countCall(m, m.countedDays); end.ended()) return {end};
    }
  }
  // A log that could not be read to its end leaves the month uncounted.
  if (Status read = feeLogsStatus(m.logs); !read) return {runtimeError(read.error)};
  return {goOn()};
}

// The rest of the pass, from the next call of the logs.
PassEnd countToTheEnd(Monitor& m, bool stopAtOldMonth) {
  const PassEnd pass = countCalls(m, stopAtOldMonth);
  if (!pass.end.ended() && !pass.atOldMonth) finishTotals(m, true);
  return pass;
}

}  // namespace

RunEnd countLogLines(Monitor& m) { return countCalls(m, false).end; }

PassEnd accountingPass(Monitor& m, bool stopAtOldMonth) {
  prepareCount(m);
  m.totals = startTotals(m.settings);
  return countToTheEnd(m, stopAtOldMonth);
}

PassEnd resumePass(Monitor& m, bool stopAtOldMonth) {
  if (RunEnd end = countCall(m, m.countedDays); end.ended()) return {end};
  return countToTheEnd(m, stopAtOldMonth);
}

RunEnd recountPeriod(Monitor& m, const MonthCalendar& closed) {
  const uint16_t badLines = m.totals.badLineCount;
  const bool overTodayLimit = m.run.overTodayLimit;
  const uint8_t turn = m.logs.currentFile;
  const CountedDays period = countedDays(closed, m.settings.extraHolidays);
  m.totals = startTotals(m.settings);
  if (RunEnd end = rewindAll(m, 1); end.ended()) return end;
  // Logs are read in turn and need not be in date order: a call after the
  // period is skipped like any other outside it.
  while (nextCall(m.logs, m.record, m.totals.badLineCount)) {
    if (RunEnd end = countCall(m, period); end.ended()) return end;
  }
  if (Status read = feeLogsStatus(m.logs); !read) return runtimeError(read.error);
  finishTotals(m, false);
  // Lines read again are not unreadable twice, and the closed period's own
  // "today" says nothing about today's limit.
  m.totals.badLineCount = badLines;
  m.run.overTodayLimit = overTodayLimit;
  return rewindAll(m, turn);
}

void finishPeriodTotals(const Settings& s, MonthTotals& t) {
  addTo(t.beforeToday, s.baseCharge);
  // The charges of the classes that are the period's alone join it here.
  int64_t total = int64_t{t.beforeToday} + t.today;
  for (uint8_t c = 0; c < kNetworkClassCount; ++c) {
    if (kNetworkClasses[c].inTotal == InTotal::PeriodOnly) total += t.classes[c].amount;
  }
  t.total = wrap32(total);
}

void finishTotals(Monitor& m, bool withCallableTime) {
  MonthTotals& t = m.totals;
  const Settings& s = m.settings;
  const Date today = m.run.today;
  finishPeriodTotals(s, t);

  const int64_t left = daysLeft(m.calendar, today);
  t.todayLimit =
      wrap32((int64_t{s.budget} - withTax(t.beforeToday, s.taxRate)) / (left + 1));
  const int64_t remaining = int64_t{s.budget} - withTax(t.total, s.taxRate);
  if (left != 0) {
    t.tomorrowLimit = wrap32(remaining / left);
  } else {
    // The last day of the period: a day's share of the coming month.
    const int nextYear = today.month == 12 ? today.year + 1 : today.year;
    const int nextMonth = today.month == 12 ? 1 : today.month + 1;
    t.tomorrowLimit = s.budget / daysInMonth(nextYear, nextMonth);
  }

  const int32_t todayWithTax = withTax(t.today, s.taxRate);
  if (todayWithTax > t.todayLimit) m.run.overTodayLimit = true;
  if (withCallableTime && s.showCallableTime) {
    computeCallableTime(s, m.callable, wrap32(int64_t{t.todayLimit} - todayWithTax),
                        today, m.run.hour);
  }
}

MonthTotals startTotals(const Settings& settings) {
  MonthTotals t;
  for (uint8_t c = 0; c < kNetworkClassCount; ++c) {
    if (settings.classRegistered[c]) t.classes[c].amount = kNetworkClasses[c].monthlyFee;
  }
  return t;
}

}  // namespace yrn
