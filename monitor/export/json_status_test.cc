#include "monitor/export/json_status.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "monitor/screen/budget_cells.h"
#include "monitor/screen/screen_test_support.h"

namespace yrn {
using namespace common;

TEST(MessageLines, SplitsAtLineEndsAndConverts) {
  struct Case {
    std::string text;
    std::vector<std::string> want;
  };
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

TEST(StatusJson, FiguresComeFromTheScreensRoutines) {
  CapturedMonitor c;
  Monitor& m = c.m;
  m.calendar = MonthCalendar{1994, 2, 21, 1994, 3, 20};
  const DateValue today{1994, 3, 10};
  m.settings.baseCharge = 1000;
  m.settings.teleJozuPlan = "3000";
  m.totals.total = 4321;
  m.totals.today = 200;
  m.totals.todayLimit = -15;
  m.totals.teleJozuBandAmount = 3100;
  m.totals.teleWiseAmount = 900;
  m.totals.lateNightAmount = 1111;
  m.totals.lateNightCount = 7;
  m.settings.feeFiles.count = 2;
  m.settings.feeFiles.entries[1] = {"/logs/料金/WTERM.TEL", true, {}};
  m.settings.feeFiles.entries[2] = {"/gone/KT.TEL", false, {}};

  const nlohmann::json doc =
      nlohmann::json::parse(statusJson(m, today, 1, {"x"}));
  EXPECT_EQ(doc["total"], 4321);
  EXPECT_EQ(doc["total_with_tax"], totalWithTax(m));
  EXPECT_EQ(doc["tax"], taxOfTotal(m));
  EXPECT_EQ(doc["forecast"], monthForecast(m, today));
  EXPECT_EQ(doc["today_limit"], -15);  // the screen shows the warning 0
  EXPECT_EQ(doc["telejozu"]["plan"], "3000");
  EXPECT_EQ(doc["telejozu"]["total_with_tax"], teleJozuTotal(m));
  EXPECT_EQ(doc["telejozu"]["courses"][1]["subscribed"], true);
  EXPECT_EQ(doc["telewise"]["tax"], teleWiseTax(m));
  EXPECT_EQ(doc["usage"]["late_night_band"]["count"], 7);
  EXPECT_EQ(doc["usage"]["late_night_band"]["percent"], 33);  // 1111 / 3321 = 33.45 %
  EXPECT_EQ(doc["period"]["days_elapsed"], 18);
  EXPECT_EQ(doc["period"]["days_left"], 10);
  EXPECT_TRUE(doc["callable_time"].is_null());
  EXPECT_EQ(doc["fee_logs"],
            nlohmann::json::array({"/logs/\xE6\x96\x99\xE9\x87\x91/WTERM.TEL"}));
  EXPECT_EQ(doc["exit_code"], 1);
  EXPECT_EQ(doc["messages"], nlohmann::json::array({"x"}));
}

TEST(EndedRunJson, SaysTheRunIsIncomplete) {
  const std::string text = endedRunJson(0, {"a"});
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const nlohmann::json doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc["complete"], false);
  EXPECT_EQ(doc["exit_code"], 0);
}

}  // namespace yrn
