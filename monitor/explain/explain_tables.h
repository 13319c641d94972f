// The tables that explain the month's figures: every counted call with how
// it was priced (--calls), and every line that was not read as a call
// (--unreadable). Each is written as the accounting pass goes, row by row:
// on the console (Shift-JIS, through the pager), or as CSV (UTF-8, LF); a
// --json run keeps the rows for its document instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/pager.h"
#include "monitor/accounting/count_observer.h"
#include "monitor/accounting/monitor.h"
#include "monitor/accounting/month_totals.h"
#include "monitor/accounting/status_figures.h"
#include "monitor/config/settings.h"
#include "monitor/export/json_parts.h"
#include "feelog/fee_reader.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

enum class ExplainForm : uint8_t { Screen, Csv, Json };

// What a run explains and where it writes; the rows written so far.
struct ExplainTables {
  const Settings& settings;
  common::Pager& pager;
  const feelog::FeeLogs& logs;
  const MonthCalendar& period;
  ExplainForm form = ExplainForm::Screen;
  bool calls = false;       // the calls are taken
  bool unreadable = false;  // the unreadable lines are taken
  // CSV rows go here, past a capture that holds the run's messages (nullptr:
  // standard output).
  std::string* csvOutput = nullptr;
  Json callRows = Json::array();        // the JSON form's rows
  Json unreadableRows = Json::array();
};

// The observer that hands the pass's calls and lines to the tables.
CountObserver explainObserver(ExplainTables& tables);

// The titles and column headings (the CSV header row) before the rows.
void beginCallsTable(ExplainTables& tables);
void beginUnreadableTable(ExplainTables& tables);

// After the calls: the charges of the total that no call brought (the
// base charge, the monthly fees that count in the total), and the total
// before and with tax, on the screen.
void endCallsTable(ExplainTables& tables, const MonthTotals& totals,
                   const StatusFigures& figures);
// After the lines: their count.
void endUnreadableTable(ExplainTables& tables, uint16_t badLineCount);

// The charges of the period's total that no call brought, in yen: the base
// charge, then the monthly fee of each registered class whose charges count
// in the total; with the calls' yen they add up to MonthTotals.total.
struct FixedCharge {
  std::string name;   // base_charge, or the class's usage name and _monthly_fee
  std::string label;  // the screen's words, Shift-JIS
  int32_t yen = 0;
};
std::vector<FixedCharge> fixedCharges(const Settings& settings);

// Every log read again from its first line, for its unreadable lines
// alone, told to m.observer; the logs are then read to their ends.
RunEnd readUnreadableAgain(Monitor& m);

// The arrays "calls" and "fixed_charges" (with --calls) and "unreadable"
// (with --unreadable) added to the document.
void addExplainJson(Json& doc, const ExplainTables& tables);

}  // namespace yrn
