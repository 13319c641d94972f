/*
 * Builds the JSON of a --months run, and the day-by-day members that the status document takes
 * from here too. monthsJson sets the members one after another, and this order is the order in the
 * text. For each period monthJson puts the counted totals beside the tax figures that
 * periodFigures derives.
 */
#include "monitor/export/json_history.h"

#include "common/usage_bar.h"
#include "monitor/tariff/calendar.h"

namespace yrn {

namespace {

Json monthJson(const Settings& s, const PeriodTotals& p) {
  const StatusFigures f = periodFigures(s, p);
  // budget_difference is positive above the budget: 2800 with tax against 3300 gives -500. It is
  // subtracted in 64 bits, so 32-bit amounts cannot overflow it.
  return Json{
      {"start", dateJson(dateOfPeriodDay(p.period, 0))},
      {"end", dateJson(p.period.end)},
      {"access_count", p.totals.accessCount},
      {"total", p.totals.total},
      {"tax", f.tax},
      {"total_with_tax", f.totalWithTax},
      {"telejozu_total_with_tax", f.teleJozuTotal},
      {"telewise_total_with_tax", f.teleWiseTotal},
      {"budget_difference", int64_t{f.totalWithTax} - s.budget},
      {"over_budget", f.overBudget},
      {"percent_of_budget", common::shownPercent(common::usageRatio(f.totalWithTax, s.budget))},
  };
}

}  // namespace

void addDaysJson(Json& doc, const PeriodDays& p) {
  doc["days_start"] = Json{{"amount", p.startAmount}, {"total_with_tax", p.startWithTax}};
  Json days = Json::array();
  // A day's total_with_tax is the running total at its end; its rise is the difference to the day
  // before, or to days_start.
  for (const DayFigures& d : p.days) {
    days.push_back(Json{
        {"date", dateJson(d.date)},
        {"calls", d.calls},
        {"amount", d.amount},
        {"total_with_tax", d.totalWithTax},
        {"budget_share", d.budgetShare},
    });
  }
  doc["days"] = days;
}

std::string monthsJson(const Settings& s, const std::vector<PeriodTotals>& periods,
                       const PeriodDays* days, uint16_t badLineCount,
                       const std::vector<std::string>& feeLogs, int exitCode,
                       const std::vector<std::string>& messages) {
  Json doc;
  doc["version"] = kVersionText;
  doc["schema"] = kJsonSchema;
  doc["complete"] = true;
  doc["exit_code"] = exitCode;
  doc["budget"] = s.budget;
  doc["base_charge"] = s.baseCharge;
  doc["tax_rate"] = s.taxRate;
  // No periods give [] here, not null.
  Json months = Json::array();
  for (const PeriodTotals& p : periods) months.push_back(monthJson(s, p));
  doc["months"] = months;
  if (days != nullptr) addDaysJson(doc, *days);
  doc["bad_line_count"] = badLineCount;
  doc["fee_logs"] = feeLogsJson(feeLogs);
  doc["messages"] = messages;
  return documentText(doc);
}

}  // namespace yrn
