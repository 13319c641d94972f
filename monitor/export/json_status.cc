#include "monitor/export/json_status.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>

#include "monitor/accounting/limits.h"
#include "monitor/screen/budget_cells.h"
#include "monitor/screen/plan_tables.h"
#include "monitor/screen/usage_ratios.h"
#include "platform/encoding.h"

namespace yrn {
using namespace common;

namespace {

using Json = nlohmann::ordered_json;

// The names of the usage lines, in the order of usageLines.
constexpr std::array<const char*, kUsageLines> kUsageNames = {
    "late_night_band", "telejozu_hours", "dialq2",      "ttnet_band",
    "ttnet",           "ascii_net",      "nifty_serve", "other_charges"};

// The distance bands of the callable time, 1 to 10.
constexpr std::array<const char*, 10> kBandNames = {
    "within_area", "adjacent",   "up_to_20km",  "up_to_30km",
    "up_to_40km",  "up_to_60km", "up_to_80km",  "up_to_100km",
    "up_to_160km", "beyond_160km"};

Json dateJson(int year, int month, int day) {
  return Json{{"year", year}, {"month", month}, {"day", day}};
}

Json textOrNull(const std::string& sjis) {
  if (sjis.empty()) return nullptr;
  return sjisToUtf8(sjis);
}

Json periodJson(const Monitor& m, DateValue today) {
  const MonthCalendar& c = m.calendar;
  return Json{
      {"start", dateJson(c.periodStartYear, c.periodStartMonth,
                         c.periodStartDay)},
      {"end", dateJson(c.periodEndYear, c.periodEndMonth, c.periodEndDay)},
      {"today", dateJson(today.year, today.month, today.day)},
      {"days_elapsed", elapsedDays(c, today)},
      {"days_left", daysLeft(c, today)},
  };
}

Json usageJson(const Monitor& m) {
  Json usage = Json::object();
  const auto lines = usageLines(m);
  for (size_t i = 0; i < lines.size(); ++i) {
    usage[kUsageNames[i]] = Json{
        {"amount", lines[i].amount},
        {"count", lines[i].count},
        {"percent", usagePercent(m, lines[i].amount)},
        {"shown", lines[i].shown},
    };
  }
  return usage;
}

Json teleJozuJson(const Monitor& m, DateValue today) {
  Json courses = Json::array();
  for (size_t i = 0; i < 4; ++i) {
    const TeleJozuFigures f = teleJozuFigures(m, today, i);
    courses.push_back(Json{
        {"course", f.course},
        {"fee", f.fee},
        {"subscribed", f.subscribed},
        {"shown", m.settings.teleJozuTables[i]},
        {"bonus", f.bonus},
        {"bonus_at_maximum", f.bonusAtMaximum},
        {"discount_15_percent", f.part15},
        {"discount_15_percent_at_maximum", f.part15AtMaximum},
        {"discount", f.discount},
        {"discount_at_maximum", f.discountAtMaximum},
        {"bill", f.bill},
        {"fee_only", f.feeOnly},
        {"forecast_bill", f.forecastBill},
        {"forecast_fee_only", f.forecastFeeOnly},
    });
  }
  const int32_t amount = m.totals.teleJozuBandAmount;
  return Json{
      {"plan", textOrNull(m.settings.teleJozuPlan)},
      {"total_with_tax", teleJozuTotal(m)},
      {"tax", teleJozuTax(m)},
      {"over_budget", teleJozuTotal(m) >= m.settings.budget},
      {"band_amount", amount},
      {"band_forecast", monthEndAmount(m, today, amount)},
      {"courses", courses},
  };
}

Json teleWiseJson(const Monitor& m, DateValue today) {
  Json plans = Json::array();
  for (size_t i = 0; i < 2; ++i) {
    const TeleWiseFigures f = teleWiseFigures(m, today, i);
    plans.push_back(Json{
        {"plan", f.plan},
        {"fee", f.fee},
        {"subscribed", f.subscribed},
        {"shown", m.settings.teleWiseTables[i]},
        {"discount", f.discount},
        {"bill", f.bill},
        {"forecast", f.forecast},
        {"costs_more", f.costsMore},
    });
  }
  const TeleWiseFigures any = teleWiseFigures(m, today, 0);
  return Json{
      {"plan", textOrNull(m.settings.teleWisePlan)},
      {"total_with_tax", teleWiseTotal(m)},
      {"tax", teleWiseTax(m)},
      {"over_budget", teleWiseTotal(m) >= m.settings.budget},
      {"amount", any.amount},
      {"amount_forecast", any.amountForecast},
      {"plans", plans},
  };
}

Json callableJson(const Monitor& m) {
  if (!m.settings.showCallableTime) return nullptr;
  const CallableTime& c = m.callable;
  Json dayClass = nullptr;
  if (c.dayClass == '0') dayClass = "weekday";
  if (c.dayClass == '1') dayClass = "weekend_or_holiday";
  Json timeBand = nullptr;
  if (c.timeBand == '0') timeBand = "day";
  if (c.timeBand == '1') timeBand = "night";
  if (c.timeBand == '2') timeBand = "late_night";
  Json seconds = Json::object();
  for (size_t b = 0; b < kBandNames.size(); ++b) {
    seconds[kBandNames[b]] = c.seconds[b];
  }
  return Json{
      {"day_class", dayClass},
      {"time_band", timeBand},
      {"telejozu_hours", c.teleJozuHours == '1'},
      {"seconds", seconds},
      {"remaining_today", remainingToday(m)},
  };
}

Json feeLogsJson(const Monitor& m) {
  Json logs = Json::array();
  const FeeFileList& files = m.settings.feeFiles;
  for (int i = 1; i <= files.count; ++i) {
    if (files.entries[i].active) logs.push_back(sjisToUtf8(files.entries[i].path));
  }
  return logs;
}

// Control characters and the like are escaped by the library; a string that
// is no UTF-8 cannot arise (every text passes sjisToUtf8), and would be
// replaced rather than thrown over.
std::string documentText(const Json& doc) {
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string statusJson(const Monitor& m, DateValue today, int exitCode,
                       const std::vector<std::string>& messages) {
  const Settings& s = m.settings;
  const MonthTotals& t = m.totals;
  Json doc;
  doc["version"] = kVersionText;
  doc["complete"] = true;
  doc["exit_code"] = exitCode;
  doc["period"] = periodJson(m, today);
  doc["budget"] = s.budget;
  doc["base_charge"] = s.baseCharge;
  doc["tax_rate"] = s.taxRate;
  doc["access_count"] = t.accessCount;
  doc["total"] = t.total;
  doc["tax"] = taxOfTotal(m);
  doc["total_with_tax"] = totalWithTax(m);
  doc["over_budget"] = totalWithTax(m) >= s.budget;
  doc["forecast"] = monthForecast(m, today);
  doc["today_usage"] = t.today;
  doc["today_usage_with_tax"] = todayWithTax(m);
  doc["today_limit"] = t.todayLimit;
  doc["tomorrow_limit"] = t.tomorrowLimit;
  doc["over_today_limit"] = m.run.overTodayLimit;
  doc["usage_base"] = int64_t{t.total} - s.baseCharge;
  doc["usage"] = usageJson(m);
  doc["telejozu"] = teleJozuJson(m, today);
  doc["telewise"] = teleWiseJson(m, today);
  doc["callable_time"] = callableJson(m);
  doc["bad_line_count"] = t.badLineCount;
  doc["fee_logs"] = feeLogsJson(m);
  doc["messages"] = messages;
  return documentText(doc);
}

std::string endedRunJson(int exitCode, const std::vector<std::string>& messages) {
  Json doc;
  doc["version"] = kVersionText;
  doc["complete"] = false;
  doc["exit_code"] = exitCode;
  doc["messages"] = messages;
  return documentText(doc);
}

std::vector<std::string> messageLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    lines.push_back(sjisToUtf8(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace yrn
