/*
 * Turns the figures of a finished status run into one JSON document, and gives a run that ended
 * early a short document with the same frame. statusJson sets the top-level members in their final
 * order and leaves the nested groups to the helpers above it, which read the same StatusView and
 * compute almost nothing themselves. messageLines prepares the console text for the "messages"
 * member, and jsonLine works on a finished document, so it comes last.
 */
#include "monitor/export/json_status.h"

#include <array>
#include <cstdint>

#include "monitor/accounting/budget_crossing.h"
#include "monitor/export/json_history.h"
#include "monitor/export/json_parts.h"
#include "monitor/tariff/calendar.h"
#include "platform/encoding.h"
#include "platform/output_text.h"

namespace yrn {

using common::sjisToUtf8;

namespace {

// The distance bands of the callable time, 1 to 10.
constexpr std::array<const char*, 10> kBandNames = {
    "within_area", "adjacent",   "up_to_20km",  "up_to_30km",
    "up_to_40km",  "up_to_60km", "up_to_80km",  "up_to_100km",
    "up_to_160km", "beyond_160km"};

// An empty setting becomes null, so that a reader can tell no plan from a plan's name. Other texts
// are converted, since the document is UTF-8.
Json textOrNull(const std::string& sjis) {
  if (sjis.empty()) return nullptr;
  return sjisToUtf8(sjis);
}

Json periodJson(const StatusFigures& f) {
  return Json{
      {"start", dateJson(dateOfPeriodDay(f.period, 0))},
      {"end", dateJson(f.period.end)},
      {"today", dateJson(f.today)},
      {"days_elapsed", f.daysElapsed},
      {"days_left", f.daysLeft},
  };
}

Json usageJson(const StatusFigures& f) {
  Json usage = Json::object();
  // The index pairs each figure with its entry in kUsageLines, so both must keep the same order;
  // the member is named by jsonName, not by position.
  for (size_t i = 0; i < f.usage.size(); ++i) {
    usage[kUsageLines[i].jsonName] = Json{
        {"amount", f.usage[i].amount},
        {"count", f.usage[i].count},
        {"percent", f.usage[i].percent},
        {"shown", f.usage[i].shown},
    };
  }
  return usage;
}

Json teleJozuJson(const StatusView& v) {
  Json courses = Json::array();
  // Course i of the figures belongs to entry i of teleJozuTables. "subscribed" comes from the
  // figures and "shown" from the settings, so one can be true without the other.
  for (size_t i = 0; i < v.figures.teleJozu.size(); ++i) {
    const TeleJozuFigures& f = v.figures.teleJozu[i];
    courses.push_back(Json{
        {"course", f.course},
        {"fee", f.fee},
        {"subscribed", f.subscribed},
        {"shown", v.settings.teleJozuTables[i]},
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
  // over_budget is decided here with >=, so a total that exactly equals the budget already counts
  // as over.
  return Json{
      {"plan", textOrNull(v.settings.teleJozuPlan)},
      {"total_with_tax", v.figures.teleJozuTotal},
      {"tax", v.figures.teleJozuTax},
      {"over_budget", v.figures.teleJozuTotal >= v.settings.budget},
      {"band_amount", v.totals.teleJozuBandAmount()},
      {"band_forecast", v.figures.teleJozuBandForecast},
      {"courses", courses},
  };
}

Json teleWiseJson(const StatusView& v) {
  Json plans = Json::array();
  for (size_t i = 0; i < v.figures.teleWise.size(); ++i) {
    const TeleWiseFigures& f = v.figures.teleWise[i];
    plans.push_back(Json{
        {"plan", f.plan},
        {"fee", f.fee},
        {"subscribed", f.subscribed},
        {"shown", v.settings.teleWiseTables[i]},
        {"discount", f.discount},
        {"bill", f.bill},
        {"forecast", f.forecast},
        {"costs_more", f.costsMore},
    });
  }
  // amount and amount_forecast are taken from the first plan and written once beside the list, so
  // the figures must hold at least one plan.
  const TeleWiseFigures& any = v.figures.teleWise[0];
  return Json{
      {"plan", textOrNull(v.settings.teleWisePlan)},
      {"total_with_tax", v.figures.teleWiseTotal},
      {"tax", v.figures.teleWiseTax},
      {"over_budget", v.figures.teleWiseTotal >= v.settings.budget},
      {"amount", any.amount},
      {"amount_forecast", any.amountForecast},
      {"plans", plans},
  };
}

Json callableJson(const StatusView& v) {
  // With the display switched off the whole member is null, which a reader can tell from a
  // callable time of 0 seconds.
  if (!v.settings.showCallableTime) return nullptr;
  const CallableTime& c = v.callable;
  // The classes are characters, not numbers. A character with no case here leaves the member null
  // instead of naming a wrong class.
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
      {"remaining_today", v.figures.remainingToday},
  };
}

}  // namespace

std::string statusJson(const StatusView& v, bool overTodayLimit,
                       const std::vector<std::string>& feeLogs, int exitCode,
                       const std::vector<std::string>& messages, const PeriodDays* days,
                       const Json* explained) {
  const Settings& s = v.settings;
  const MonthTotals& t = v.totals;
  const StatusFigures& f = v.figures;
  Json doc;
  doc["version"] = kVersionText;
  doc["schema"] = kJsonSchema;
  doc["complete"] = true;
  doc["exit_code"] = exitCode;
  doc["period"] = periodJson(f);
  doc["budget"] = s.budget;
  doc["base_charge"] = s.baseCharge;
  doc["tax_rate"] = s.taxRate;
  doc["access_count"] = t.accessCount;
  doc["total"] = t.total;
  doc["tax"] = f.tax;
  doc["total_with_tax"] = f.totalWithTax;
  doc["over_budget"] = f.overBudget;
  doc["forecast"] = f.forecast;
  const BudgetCrossing crossing = budgetCrossing(v);
  // Json(nullptr) gives both branches the type Json. The member is present even without a date, so
  // a reader finds null and not a gap.
  doc["budget_crossed_on"] = crossing.crossedOn ? dateJson(*crossing.crossedOn) : Json(nullptr);
  doc["budget_crossing_expected"] =
      crossing.expected ? dateJson(*crossing.expected) : Json(nullptr);
  doc["today_usage"] = t.today;
  doc["today_usage_with_tax"] = f.todayWithTax;
  doc["today_limit"] = t.todayLimit;
  doc["tomorrow_limit"] = t.tomorrowLimit;
  doc["over_today_limit"] = overTodayLimit;
  doc["usage_base"] = f.usageBase;
  doc["usage"] = usageJson(f);
  doc["telejozu"] = teleJozuJson(v);
  doc["telewise"] = teleWiseJson(v);
  doc["callable_time"] = callableJson(v);
  if (days != nullptr) addDaysJson(doc, *days);
  doc["bad_line_count"] = t.badLineCount;
  if (explained != nullptr) {
    // The members are copied to the top level, not nested. A name that the document already has
    // would have its value replaced where it stands.
    for (const auto& [name, value] : explained->items()) doc[name] = value;
  }
  doc["fee_logs"] = feeLogsJson(feeLogs);
  doc["messages"] = messages;
  return documentText(doc);
}

std::string endedRunJson(int exitCode, int runtimeError,
                         const std::vector<std::string>& messages) {
  Json doc;
  doc["version"] = kVersionText;
  doc["schema"] = kJsonSchema;
  doc["complete"] = false;
  doc["exit_code"] = exitCode;
  // The member exists only for a nonzero error, so its presence alone tells a reader that an I/O
  // error ended the run.
  if (runtimeError != 0) doc["runtime_error"] = runtimeError;
  doc["messages"] = messages;
  return documentText(doc);
}

std::vector<std::string> messageLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // For "a\r\nNo!" end is 1, "a" is stored and three bytes are dropped; the next search finds
    // nothing and "No!" is stored whole. Text that ends with CR LF leaves nothing over, so no
    // empty line is added after it.
    const size_t end = text.find("\r\n");
    lines.push_back(common::outputText(text.substr(0, end), common::ConsoleEncoding::Utf8, false));
    // Without this break npos + 2 would wrap round to 1, and the last line would be stored again
    // and again, each time one byte shorter.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

std::string jsonLine(const std::string& document) {
  // Parsing with exceptions off marks a text that is no JSON as discarded, and it is then returned
  // unchanged. The ordered type keeps the members in their order.
  const Json doc = Json::parse(document, nullptr, false);
  if (doc.is_discarded()) return document;
  // An indent of -1 puts everything on one line; line ends inside strings stay escaped, so the
  // final LF is the only one.
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace yrn
