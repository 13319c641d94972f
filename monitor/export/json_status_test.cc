/*
 * Checks the JSON texts by parsing them again and comparing members by name, so neither the order
 * of the members nor the indentation is tested. The status test builds a small month by hand, and
 * the others pass literal arguments.
 */
#include "monitor/export/json_status.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace yrn {

using namespace common;

TEST(MessageLines, SplitsAtLineEndsAndConverts) {
  struct Case {
    std::string text;
    std::vector<std::string> want;
  };
  // An empty text gives no lines, while a lone CR LF gives one empty line. The expected bytes of
  // the last case are written as escapes, because the result is UTF-8 whatever the encoding of the
  // literals.
  for (const Case& c : std::vector<Case>{
           {"", {}},
           {"\r\n", {""}},
           {"a\r\nb\r\n", {"a", "b"}},
           {"a\r\nNo!", {"a", "No!"}},
           {"円\r\n", {"\xE5\x86\x86"}},
       }) {
    EXPECT_EQ(messageLines(c.text), c.want);
  }
}

TEST(StatusJson, FiguresAreTheStatusFigures) {
  const MonthCalendar period{{1994, 2, 21}, {1994, 3, 20}};
  const Date today{1994, 3, 10};
  Settings s;
  s.baseCharge = 1000;
  s.teleJozuPlan = "3000";
  MonthTotals t;
  t.total = 4321;
  t.today = 200;
  t.todayLimit = -15;
  t.bands[kTeleJozuBand].amount = 3100;
  t.teleWiseAmount = 900;
  t.bands[kLateNightBand].amount = 1111;
  t.bands[kLateNightBand].count = 7;
  // The expected tax and forecast come from this same call, so the test shows that figures are
  // carried over, not that they are computed rightly.
  const StatusFigures f = statusFigures(s, t, period, today);
  const CallableTime callable;
  const StatusView view{s, t, f, callable};

  const nlohmann::json doc = nlohmann::json::parse(
      statusJson(view, true, {"/logs/料金/WTERM.TEL"}, 1, {"x"}));
  EXPECT_EQ(doc["total"], 4321);
  EXPECT_EQ(doc["total_with_tax"], f.totalWithTax);
  EXPECT_EQ(doc["tax"], f.tax);
  EXPECT_EQ(doc["forecast"], f.forecast);
  EXPECT_EQ(doc["today_limit"], -15);  // the screen shows the warning 0
  EXPECT_EQ(doc["over_today_limit"], true);
  EXPECT_EQ(doc["telejozu"]["plan"], "3000");
  EXPECT_EQ(doc["telejozu"]["total_with_tax"], f.teleJozuTotal);
  EXPECT_EQ(doc["telejozu"]["courses"][1]["subscribed"], true);
  EXPECT_EQ(doc["telewise"]["tax"], f.teleWiseTax);
  EXPECT_EQ(doc["usage"]["late_night_band"]["count"], 7);
  // The divisor is the total of 4321 less the base charge of 1000.
  EXPECT_EQ(doc["usage"]["late_night_band"]["percent"], 33);  // 1111 / 3321 = 33.45 %
  // 21 to 28 February are 8 days and 1 to 10 March are 10, today included; 10 of the 28 remain.
  EXPECT_EQ(doc["period"]["days_elapsed"], 18);
  EXPECT_EQ(doc["period"]["days_left"], 10);
  EXPECT_TRUE(doc["callable_time"].is_null());
  EXPECT_EQ(doc["fee_logs"],
            nlohmann::json::array({"/logs/\xE6\x96\x99\xE9\x87\x91/WTERM.TEL"}));
  EXPECT_EQ(doc["exit_code"], 1);
  EXPECT_EQ(doc["messages"], nlohmann::json::array({"x"}));
}

TEST(EndedRunJson, SaysTheRunIsIncomplete) {
  const std::string text = endedRunJson(0, 0, {"a"});
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const nlohmann::json doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc["complete"], false);
  EXPECT_EQ(doc["exit_code"], 0);
  // An error number of 0 must leave the member out, not write 0.
  EXPECT_FALSE(doc.contains("runtime_error"));
}

TEST(EndedRunJson, CarriesTheIoErrorThatEndedTheRun) {
  const nlohmann::json doc = nlohmann::json::parse(endedRunJson(100, 100, {}));
  EXPECT_EQ(doc["exit_code"], 100);
  EXPECT_EQ(doc["runtime_error"], 100);
}

}  // namespace yrn
