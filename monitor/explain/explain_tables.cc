/*
 * Turns counted calls and unreadable log lines into screen, CSV or JSON output. The accounting
 * pass calls back through the observer for each line; the callback checks the table's flag and
 * writes the row at once, or, for JSON, adds it to rows that addExplainJson later puts in the
 * document. The begin functions must run before the pass and the end functions after it, since
 * screen and CSV rows go out as they come. One ExplainTables carries the form, the flags and the
 * kept rows throughout. A second reading of the logs serves runs that list unreadable lines after
 * the calls.
 */
#include "monitor/explain/explain_tables.h"

#include <string_view>

#include "common/date.h"
#include "common/display.h"
#include "feelog/log_formats.h"
#include "feelog/unreadable_reason.h"
#include "monitor/explain/explain_text.h"
#include "monitor/screen/history_frame.h"
#include "monitor/screen/screen_dates.h"
#include "platform/encoding.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace {

// A call as the three forms show it.
struct CallRow {
  Date date;
  std::string start;  // hh:mm:ss
  int32_t durationSeconds = 0;
  // Points at the path inside the log table, so the row is good only while that table stands.
  const std::string* log = nullptr;
  uint32_t line = 0;
  // A view and not a copy: the row is used up within the callback that built it and must not be
  // kept.
  std::string_view serviceName;  // as logged, its trailing blanks dropped
  const NetworkEntry* network = nullptr;
  std::string classes;  // the letters of its network's classes
  const char* dayName = "";   // weekday, saturday, sunday, holiday
  const char* dayLabel = "";  // Shift-JIS
  bool lateNight = false, teleJozu = false, ttnetBand = false;
  bool priced = false;  // by its network's tariff
  int32_t units = 0;
  int32_t telephone = 0;
  bool logsCharge = false;
  int32_t loggedCharge = 0;
  int32_t dialQ2 = 0;
  int32_t other = 0;
  // What the pass added for this call, taken over as it is and not summed from the fields above.
  int32_t yen = 0;
};

// The start of the call as the table shows it: the record's where it holds
// the minutes and seconds, else the time the line gives at the column its
// format's row names, else the hour alone.
std::string startText(const CallRecord& r, const LogFormat& format) {
  // Columns count from 1, which leaves 0 to mean that the record itself holds minutes and seconds.
  const uint8_t column = format.startTimeColumn;
  if (column == 0) {
    return twoDigits(r.startHour) + ":" + twoDigits(r.startMinute) + ":" +
           twoDigits(r.startSecond);
  }
  // With column 10 the time fills characters 10 to 17, so the line needs 10 + 7 = 17 of them and
  // substr starts at 9. A shorter line gives an empty view, which the size test below turns away.
  const std::string_view time = r.line.size() >= column + 7u
                                    ? r.line.substr(column - 1, 8)
                                    : std::string_view{};
  const auto digit = [&](size_t i) { return time[i] >= '0' && time[i] <= '9'; };
  // The size is tested first because the indexing after it is unchecked. Only the hh:mm:ss shape
  // is tested, not the range of the numbers.
  if (time.size() == 8 && time[2] == ':' && time[5] == ':' && digit(0) && digit(1) &&
      digit(3) && digit(4) && digit(6) && digit(7)) {
    return std::string(time);
  }
  // Hour 9 shows as "09:--:--", so the missing minutes are not mistaken for zeros.
  return twoDigits(r.startHour) + ":--:--";
}

// Gathers what all three forms need, so that they differ only in how they write it. The record,
// charges and format pointers of the call are followed without a null test.
CallRow callRow(const FeeLogs& logs, const CountedCall& c) {
  const CallRecord& r = *c.record;
  const CallCharges& charges = *c.charges;
  CallRow row;
  row.date = r.date;
  row.start = startText(r, *c.format);
  // A call of 1 hour, 2 minutes and 3 seconds gives 3600 + 120 + 3 = 3723.
  row.durationSeconds = r.durationHours * 3600 + r.durationMinutes * 60 + r.durationSeconds;
  row.log = &logs.entries[c.file].path;
  row.line = c.line;
  row.serviceName = withoutTrailingBlanks(r.serviceName);
  row.network = charges.network;
  // Each class's yen goes to exactly one of two sums, DialQ2 or other. A letter appears once even
  // if two entries share it, while both amounts are added; an entry with letter 0 adds its yen but
  // no letter.
  for (uint8_t i = 0; i < charges.classCount; ++i) {
    const ClassCharge& k = charges.classes[i];
    const char letter = kNetworkClasses[k.sums].letter;
    if (letter != 0 && row.classes.find(letter) == std::string::npos) row.classes += letter;
    (k.sums == kClassDialQ2 ? row.dialQ2 : row.other) += k.yen;
  }
  switch (charges.day) {
    case DayClass::Weekday:
      row.dayName = "weekday";
      row.dayLabel = "平日";
      break;
    case DayClass::Saturday:
      row.dayName = "saturday";
      row.dayLabel = "土曜";
      break;
    case DayClass::Holiday:
      // Sundays are holidays to the tariff; the table tells them apart.
      if (dayOfWeek(r.date) == 0) {
        row.dayName = "sunday";
        row.dayLabel = "日曜";
      } else {
        row.dayName = "holiday";
        row.dayLabel = "休日";
      }
      break;
  }
  // The bands are a bit set, so one call can have several of these flags on.
  row.lateNight = (charges.bands & bandSet(kLateNightBand)) != 0;
  row.teleJozu = (charges.bands & bandSet(kTeleJozuBand)) != 0;
  row.ttnetBand = (charges.bands & bandSet(kTtnetBand)) != 0;
  row.priced = charges.network != nullptr;
  row.units = charges.telephoneUnits;
  row.telephone = charges.telephone;
  row.logsCharge = logsCharge(*c.format);
  // Copied whatever the format; the writers show it only when logsCharge is true.
  row.loggedCharge = c.loggedCharge;
  row.yen = c.yen;
  return row;
}

// The last part of a log's path.
std::string_view baseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The log's name and the line's number, in the screen's 16 columns.
std::string whereText(const std::string& path, uint32_t line) {
  const std::string number = ":" + std::to_string(line);
  const std::string name = displayPath(baseName(path));
  const size_t room = number.size() < 16 ? 16 - number.size() : 0;
  return std::string(cutColumns(name, room)) + number;
}

std::string amountField(int32_t v, size_t width) { return " " + inField(decimalText(v), width); }

// The run holds the console's messages apart; the rows go past them.
void writeCsvRow(ExplainTables& t, std::initializer_list<std::string> fields) {
  // The capture is swapped for this one write, then put back so that later messages are held
  // again. csvOutput must be set before the first row.
  Console& con = t.pager.console;
  std::string* held = con.capture;
  con.capture = t.csvOutput;
  consoleWriteBytes(con, csvRow(fields));
  con.capture = held;
}

std::string flag(bool on) { return on ? "1" : "0"; }
std::string number(int64_t v) { return std::to_string(v); }

// --calls on the console: one row of the table.
std::string screenCallRow(const CallRow& row) {
  // Each band takes the same columns on or off, the kanji being as wide as "--": 2 + 3 + 3 = 8 in
  // all.
  std::string bands = row.lateNight ? "深" : "--";
  bands += row.teleJozu ? " TJ" : " --";
  bands += row.ttnetBand ? " TT" : " --";
  const std::string network =
      row.network != nullptr ? logTextSjis(row.network->name) : std::string("未登録");
  std::string line = shortDate(row.date) + " " + row.start +
                     " " + inField(withoutTrailingBlanks(durationText(row.durationSeconds)), 9) +
                     " " + leftFit(whereText(*row.log, row.line), 16) + " " +
                     fitColumns(logTextSjis(row.serviceName), 20) + " " +
                     fitColumns(network, 12) + " " +
                     fitColumns(row.classes.empty() ? "-" : row.classes, 3) + " " +
                     row.dayLabel + " " + bands;
  // A call without a network tariff gets six blanks, the width of amountField(…, 5), so the later
  // amounts stay in line and the gap is not read as 0 units. The logged charge is treated alike,
  // with seven.
  line += row.priced ? amountField(row.units, 5) : std::string(6, ' ');
  line += amountField(row.telephone, 6);
  line += row.logsCharge ? amountField(row.loggedCharge, 6) : std::string(7, ' ');
  line += amountField(row.dialQ2, 6) + amountField(row.other, 6) + amountField(row.yen, 7);
  return line;
}

// The columns of the calls before the amounts, and the amounts' heading.
constexpr size_t kCallTextColumns = 8 + 1 + 8 + 1 + 9 + 1 + 16 + 1 + 20 + 1 + 12 + 1 + 3 + 1 + 4 + 1 + 8;
// One term for each amount screenCallRow writes before the yen, its leading blank included: 34
// columns. A change to those widths must be made here too, or the foot's amounts leave the yen
// column.
constexpr size_t kCallAmountColumns = 6 + 7 + 7 + 7 + 7;  // up to the yen added

void writeCalled(ExplainTables& t, const CountedCall& call) {
  const CallRow row = callRow(t.logs, call);
  switch (t.form) {
    case ExplainForm::Screen:
      pagedLine(t.pager, screenCallRow(row));
      break;
    case ExplainForm::Csv:
      // The 19 fields follow the order of the header row in beginCallsTable, and the two must
      // change together. An empty field means that there is no such value, as against a 0.
      writeCsvRow(t,
                  {isoDate(row.date), row.start,
                   number(row.durationSeconds), nameToUtf8(*row.log), number(row.line),
                   logTextUtf8(row.serviceName, true),
                   row.network != nullptr ? logTextUtf8(row.network->name, true) : "",
                   row.network != nullptr ? "1" : "0", row.classes, row.dayName,
                   flag(row.lateNight), flag(row.teleJozu), flag(row.ttnetBand),
                   row.priced ? number(row.units) : "", number(row.telephone),
                   row.logsCharge ? number(row.loggedCharge) : "", number(row.dialQ2),
                   number(row.other), number(row.yen)});
      break;
    case ExplainForm::Json: {
      // Null stands where the CSV leaves a field empty; a null network also tells that it is not
      // registered, so there is no separate key for that.
      Json j{{"date", dateJson(row.date)},
             {"start", row.start},
             {"duration_seconds", row.durationSeconds},
             {"fee_log", nameToUtf8(*row.log)},
             {"line", row.line},
             {"service_name", logTextUtf8(row.serviceName, false)},
             {"network", row.network != nullptr ? Json(logTextUtf8(row.network->name, false))
                                                : Json(nullptr)},
             {"classes", row.classes},
             {"day_class", row.dayName},
             {"late_night", row.lateNight},
             {"telejozu_hours", row.teleJozu},
             {"ttnet_band", row.ttnetBand},
             {"units", row.priced ? Json(row.units) : Json(nullptr)},
             {"telephone_yen", row.telephone},
             {"logged_charge", row.logsCharge ? Json(row.loggedCharge) : Json(nullptr)},
             {"dialq2_yen", row.dialQ2},
             {"other_yen", row.other},
             {"yen", row.yen}};
      // Kept in memory, because the document is written as a whole after the pass.
      t.callRows.push_back(std::move(j));
      break;
    }
  }
}

void writeUnreadable(ExplainTables& t, const UnreadableLine& line) {
  const std::string& path = t.logs.entries[line.file].path;
  // The reason is worked out here from the line's text; the callback brings only the file, the
  // line number and the text.
  const UnreadableReason reason = unreadableReason(line.text);
  switch (t.form) {
    case ExplainForm::Screen:
      pagedLine(t.pager, " " + leftFit(whereText(path, line.line), 16) + " " +
                             fitColumns(reasonLabel(reason), 12) + " " +
                             logTextSjis(line.text));
      break;
    case ExplainForm::Csv:
      writeCsvRow(t, {nameToUtf8(path), number(line.line), reasonName(reason),
                            logTextUtf8(line.text, true)});
      break;
    case ExplainForm::Json:
      t.unreadableRows.push_back(Json{{"fee_log", nameToUtf8(path)},
                                      {"line", line.line},
                                      {"reason", reasonName(reason)},
                                      {"text", logTextUtf8(line.text, false)}});
      break;
  }
}

// The context is the ExplainTables that explainObserver put in. The flag is read at every call, so
// the caller can switch tables between two readings with the same observer.
void onCounted(void* context, const CountedCall& call) {
  ExplainTables& t = *static_cast<ExplainTables*>(context);
  if (t.calls) writeCalled(t, call);
}

// When the screen or CSV shows both tables, this flag is off during the pass, which keeps
// unreadable lines from landing among the calls.
void onUnreadable(void* context, const UnreadableLine& line) {
  ExplainTables& t = *static_cast<ExplainTables*>(context);
  if (t.unreadable) writeUnreadable(t, line);
}

std::string periodText(const MonthCalendar& p) {
  return shortDate(p.start) + "～" + shortDate(p.end);
}

// A line of the foot of the calls: the label under the texts, the amount
// under the yen added.
std::string footLine(std::string_view label, int32_t yen) {
  // The label is padded to 96 + 34 = 130 columns, so the amount falls under the last column of the
  // call rows.
  return fitColumns(label, kCallTextColumns + kCallAmountColumns) + amountField(yen, 7);
}

}  // namespace

// The observer holds the address of the tables, which must outlive it and stay where they are.
CountObserver explainObserver(ExplainTables& tables) {
  return {&tables, &onCounted, &onUnreadable};
}

// CSV gets just its header row, the screen a title and headings, and JSON nothing.
void beginCallsTable(ExplainTables& t) {
  if (t.form == ExplainForm::Csv) {
    writeCsvRow(t, {"date", "start", "duration_seconds", "fee_log", "line",
                          "service_name", "network", "registered", "classes", "day_class",
                          "late_night", "telejozu_hours", "ttnet_band", "units",
                          "telephone_yen", "logged_charge", "dialq2_yen", "other_yen",
                          "yen"});
  }
  if (t.form != ExplainForm::Screen) return;
  writeHistoryTitle(t.pager, t.settings, "通話明細", periodText(t.period));
  // Amount headings are one column wider than the widths given to amountField in screenCallRow, to
  // cover its leading blank: 6 here for 5 there.
  pagedLine(t.pager, leftFit("日付", 8) + " " + leftFit("開始", 8) + " " +
                         inField("通話時間", 9) + " " + leftFit("ログ:行", 16) + " " +
                         leftFit("接続先(ログの記録)", 20) + " " + leftFit("登録NET", 12) +
                         " " + leftFit("種", 3) + " " + leftFit("曜日", 4) + " " +
                         leftFit("割引帯", 8) + inField("度数", 6) + inField("料金", 7) +
                         inField("記録額", 7) + inField("ＤＱ２", 7) + inField("他課金", 7) +
                         inField("計上額", 8));
  pagedLine(t.pager, kHistoryRule);
}

// CSV and JSON get no foot from here. The sums are those of the pass, not added up from the rows
// shown.
void endCallsTable(ExplainTables& t, const MonthTotals& totals, const StatusFigures& f) {
  if (t.form != ExplainForm::Screen) return;
  pagedLine(t.pager, kHistoryRule);
  // These charges come from the settings and belong to no call, so no row above shows them.
  for (const FixedCharge& c : fixedCharges(t.settings)) pagedLine(t.pager, footLine(c.label, c.yen));
  pagedLine(t.pager, footLine("合計 (" + decimalText(totals.accessCount) + " 回)", totals.total));
  pagedLine(t.pager, footLine("消費税", f.tax));
  pagedLine(t.pager, footLine("利用総額 (税込)", f.totalWithTax));
  pagedLine(t.pager, kHistoryBorder);
}

// In a CSV run with both tables, this second header follows the last call row in the same output.
void beginUnreadableTable(ExplainTables& t) {
  if (t.form == ExplainForm::Csv) writeCsvRow(t, {"fee_log", "line", "reason", "text"});
  if (t.form != ExplainForm::Screen) return;
  writeHistoryTitle(t.pager, t.settings, "判読不能データ", periodText(t.period));
  pagedLine(t.pager, " " + leftFit("ログ:行", 16) + " " + leftFit("理由", 12) + " 内容");
  pagedLine(t.pager, kHistoryRule);
}

// The count is the caller's, not the number of rows written here.
void endUnreadableTable(ExplainTables& t, uint16_t badLineCount) {
  if (t.form != ExplainForm::Screen) return;
  pagedLine(t.pager, kHistoryRule);
  pagedLine(t.pager, " 判読不能データ " + decimalText(badLineCount) + " 個");
  pagedLine(t.pager, kHistoryBorder);
}

// Serves the screen's foot and the JSON document alike, so both list the same charges. The base
// charge comes first and is listed even when it is 0.
std::vector<FixedCharge> fixedCharges(const Settings& s) {
  std::vector<FixedCharge> charges{{"base_charge", "基本料金", s.baseCharge}};
  for (uint8_t c = 0; c < kNetworkClassCount; ++c) {
    const NetworkClassTariff& tariff = kNetworkClasses[c];
    // A class is listed only if it is registered, has a monthly fee and is marked PeriodOnly.
    if (!s.classRegistered[c] || tariff.monthlyFee == 0 || tariff.inTotal != InTotal::PeriodOnly) {
      continue;
    }
    // The fallback name for a class with letter A is "class_A", giving "class_A_monthly_fee". A
    // usage line of the class that is not for a band replaces it with its own JSON name; with
    // several such lines the last one wins.
    std::string name = "class_" + std::string(1, tariff.letter);
    for (const UsageLineRow& line : kUsageLines) {
      if (!line.band && line.networkClass == c) name = line.jsonName;
    }
    charges.push_back({name + "_monthly_fee", std::string(1, tariff.letter) + " 月額", tariff.monthlyFee});
  }
  return charges;
}

// Needs m.observer set and the unreadable flag switched on beforehand. The pass has already read
// the logs, so they are closed and opened again to start from their first lines.
RunEnd readUnreadableAgain(Monitor& m) {
  closeAllFeeFiles(m.logs);
  if (Status opened = reopenAllFeeFiles(m.logs); !opened) return runtimeError(opened.error);
  m.logs.currentFile = 0;  // the turn as the pass began it, from the first log
  // A counter of its own, so that the bad lines in m.totals are not counted twice.
  uint16_t badLines = 0;
  while (anyFeeFileHasLines(m.logs)) {
    // The reader tells of an unreadable line only by raising the count, hence the comparison
    // around each read. Testing for a difference, not for a larger value, still works when the
    // count wraps from 65535 to 0.
    const uint16_t before = badLines;
    readNextRecord(m.logs, m.record, badLines);
    if (badLines != before) {
      // Taken after the read, so that the file and its linesRead belong to the line just read.
      const uint8_t file = m.logs.currentFile;
      m.observer->unreadable(m.observer->context,
                             {file, m.logs.entries[file].file.linesRead, m.record.line});
    }
  }
  // Read errors are looked at once the loop ends; rows found before the error have already been
  // written.
  if (Status read = feeLogsStatus(m.logs); !read) return runtimeError(read.error);
  return goOn();
}

// A key is added only for a table that was asked for, so a missing "calls" or "unreadable" means
// not asked, not none found.
void addExplainJson(Json& doc, const ExplainTables& t) {
  if (t.calls) {
    doc["calls"] = t.callRows;
    Json fixed = Json::array();
    for (const FixedCharge& c : fixedCharges(t.settings)) {
      fixed.push_back(Json{{"name", c.name}, {"yen", c.yen}});
    }
    doc["fixed_charges"] = fixed;
  }
  if (t.unreadable) doc["unreadable"] = t.unreadableRows;
}

}  // namespace yrn
