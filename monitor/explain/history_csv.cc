/*
 * Builds each CSV table as one string, a header row and then a row per day or period in the order
 * given. Day figures are written as they come, while the month rows derive theirs through
 * periodFigures from the settings passed in.
 */
#include "monitor/explain/history_csv.h"

#include <initializer_list>

#include "common/usage_bar.h"
#include "monitor/explain/explain_text.h"

namespace yrn {

std::string daysCsv(const PeriodDays& p) {
  // Names and values pair by position alone, so a column added here needs its value at the same
  // place in the row below.
  std::string csv = csvRow({"date", "calls", "amount", "total_with_tax", "budget_share"});
  for (const DayFigures& d : p.days) {
    csv += csvRow({isoDate(d.date), std::to_string(d.calls), std::to_string(d.amount),
                   std::to_string(d.totalWithTax), std::to_string(d.budgetShare)});
  }
  return csv;
}

std::string monthsCsv(const Settings& s, const std::vector<PeriodTotals>& periods) {
  std::string csv = csvRow({"start", "end", "access_count", "total", "tax", "total_with_tax",
                            "telejozu_total_with_tax", "telewise_total_with_tax",
                            "budget_difference", "over_budget", "percent_of_budget"});
  for (const PeriodTotals& p : periods) {
    const StatusFigures f = periodFigures(s, p);
    // The budget difference is positive above the budget: 9000 against 8000 gives 1000. It is
    // taken in 64 bits so that the subtraction cannot overflow.
    csv += csvRow({isoDate(p.period.start), isoDate(p.period.end),
                   std::to_string(p.totals.accessCount), std::to_string(p.totals.total),
                   std::to_string(f.tax), std::to_string(f.totalWithTax),
                   std::to_string(f.teleJozuTotal), std::to_string(f.teleWiseTotal),
                   std::to_string(int64_t{f.totalWithTax} - s.budget),
                   f.overBudget ? "1" : "0",
                   std::to_string(common::shownPercent(
                       common::usageRatio(f.totalWithTax, s.budget)))});
  }
  return csv;
}

}  // namespace yrn
