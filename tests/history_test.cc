// Whole runs of --months and --days: every period of the logs in one pass,
// each as a --date run inside it counts it; the period day by day, summing
// to its total.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace {

using Json = nlohmann::json;

// The samples, and beside them a WTERM.TEL of calls from November 1993 to
// April 1994 (over the year's end, at every hour, on Sundays and holidays).
struct Logs {
  // Owned by the struct, so each test works on its own copy of the logs and may overwrite files in
  // it.
  ScratchDir dir;
  Logs() {
    copySamples(dir, "samples/");
    std::string more;
    int hour = 0;
    // December and January each have calls on the 20th and the 21st, neighbouring days that the
    // -D21 runs can put in different periods.
    for (const auto& [y, mo, d] : std::vector<std::tuple<int, int, int>>{
             {1993, 11, 3}, {1993, 11, 21}, {1993, 12, 20}, {1993, 12, 21}, {1993, 12, 31},
             {1994, 1, 1}, {1994, 1, 15}, {1994, 1, 20}, {1994, 1, 21}, {1994, 2, 11},
             {1994, 3, 21}, {1994, 4, 29}, {1994, 4, 30}}) {
      // Hour and charge move together, so each call has its own amount: hour 0 costs 10, hour 5
      // costs 60, hour 10 costs 110.
      more += wtermLine(y, mo, d, hour, 10 * (hour + 1), "PC-VAN") + "\r\n";
      // Steps of 5 wrap past midnight without repeating an hour within these 13 calls: 0, 5, 10,
      // 15, 20, then 25 % 24 = 1, 6 and so on.
      hour = (hour + 5) % 24;
    }
    dir.write("more/WTERM.TEL", more);
  }
};

// Puts the caller's options between the configuration directory and the two log directories. These
// paths are relative, so they resolve only because the working directory is the scratch one.
ProgramResult runIn(const Logs& logs, std::vector<std::string> args) {
  ProgramRun run;
  run.workDir = logs.dir.path();
  args.insert(args.begin(), "-Csamples/");
  args.insert(args.end(), {"samples/", "more/"});
  run.args = args;
  return runProgram(run);
}

// The zero-padded form, year first, lets plain string comparison order dates by time. A value that
// is not a string throws and fails the test.
std::string moment(const Json& date) {
  return date.get<std::string>();  // "YYYY-MM-DD"
}

}  // namespace

TEST(MonthsRun, EachPeriodCountsAsARunInsideIt) {
  const Logs logs;
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"-D21"}, {"-D21", "-B1500", "-T5"}}) {
    std::vector<std::string> args = options;
    // A day after the last call of more/WTERM.TEL, so each of its periods has begun by then.
    args.insert(args.end(), {"--months", "--json", "--date", "1994-06-01"});
    const ProgramResult r = runIn(logs, args);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const Json doc = Json::parse(r.out);
    // The calls of more/WTERM.TEL alone touch six calendar months, November to April.
    ASSERT_GE(doc["months"].size(), 6u) << r.out;
    Json previous;
    for (const Json& month : doc["months"]) {
      // The first entry has no predecessor. After it, strict order also rules out the same period
      // listed twice.
      if (!previous.is_null()) {
        EXPECT_LT(moment(previous["start"]), moment(month["start"]));
      }
      previous = month;
      // The first and last day are where an off-by-one would pick the neighbouring period. A run
      // dated on the first day must still count the calls dated later in that period.
      for (const std::string& day : {moment(month["start"]), moment(month["end"])}) {
        // The options are repeated because they can change the period's limits and its amounts.
        std::vector<std::string> inside = options;
        inside.insert(inside.end(), {"--json", "--date", day});
        const Json run = Json::parse(runIn(logs, inside).out);
        const std::string shown = ::testing::PrintToString(options) + " " + day;
        EXPECT_EQ(month["start"], run["period"]["start"]) << shown;
        EXPECT_EQ(month["end"], run["period"]["end"]) << shown;
        EXPECT_EQ(month["access_count"], run["access_count"]) << shown;
        EXPECT_EQ(month["total"], run["total"]) << shown;
        EXPECT_EQ(month["tax"], run["tax"]) << shown;
        EXPECT_EQ(month["total_with_tax"], run["total_with_tax"]) << shown;
        EXPECT_EQ(month["telejozu_total_with_tax"], run["telejozu"]["total_with_tax"]) << shown;
        EXPECT_EQ(month["telewise_total_with_tax"], run["telewise"]["total_with_tax"]) << shown;
        EXPECT_EQ(month["over_budget"], run["over_budget"]) << shown;
        // Signed, positive when over budget: 9000 spent against a budget of 8000 gives 1000.
        EXPECT_EQ(month["budget_difference"],
                  run["total_with_tax"].get<int>() - run["budget"].get<int>())
            << shown;
      }
    }
    // Compared with a run that has neither the options nor a date, since the count of bad lines
    // covers the logs as a whole and not one period.
    EXPECT_EQ(doc["bad_line_count"], Json::parse(runIn(logs, {"--json"}).out)["bad_line_count"]);
  }
}

TEST(MonthsRun, TheTableAndNoSplitOffer) {
  Logs logs;
  // Replaces the copied configuration with one that also names the divider, so a missing question
  // is not merely due to no divider being configured.
  logs.dir.write("samples/YRN.CFG",
                 sourceFile("examples/YRN.CFG") + crlf("*Parvox = sab_len\n"));
  // With --split=yes a split might happen without a question, so the log's bytes are compared as
  // well as the output.
  const std::string before = logs.dir.read("more/WTERM.TEL");
  for (const char* split : {"--split=ask", "--split=yes"}) {
    const ProgramResult r = runIn(logs, {"--months", split, "-P-"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("料金FILEを分割しますか"), std::string::npos) << readable(r.out);
    EXPECT_EQ(logs.dir.read("more/WTERM.TEL"), before);
    EXPECT_NE(r.out.find(" 93.11.01～11.30    2      20      0 "), std::string::npos)
        << readable(r.out);
    EXPECT_NE(r.out.find(" 94.03.01～03.31   92 "), std::string::npos) << readable(r.out);
  }
}

TEST(DaysRun, TheDaysAndTheBaseChargeSumToThePeriodsTotal) {
  const Logs logs;
  for (const char* day : {"1994-03-20T21:00", "1994-03-01", "1994-02-27T10:00", "1994-01-20"}) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"-B1200"}, {"-D21", "-B700"}}) {
      std::vector<std::string> args = options;
      args.insert(args.end(), {"--days", "--json", "--date", day});
      const ProgramResult r = runIn(logs, args);
      const Json doc = Json::parse(r.out);
      const std::string shown = std::string(day) + " " + ::testing::PrintToString(options);
      // The sum starts from the opening entry, not from zero: a base charge of 1200 and days of 30
      // and 20 must give a total of 1250.
      int64_t sum = doc["days_start"]["amount"].get<int64_t>();
      for (const Json& d : doc["days"]) sum += d["amount"].get<int64_t>();
      EXPECT_EQ(sum, doc["total"].get<int64_t>()) << shown;
      EXPECT_EQ(doc["days_start"]["amount"], doc["base_charge"]) << shown;
      ASSERT_FALSE(doc["days"].empty()) << shown;
      // A day's amount is its own, but its total_with_tax accumulates, so the last day carries the
      // period's figure. The check above keeps back() off an empty array.
      EXPECT_EQ(doc["days"].back()["total_with_tax"], doc["total_with_tax"]) << shown;
      // Up to today, or to a later day with calls (a clock set back).
      const size_t elapsed = doc["period"]["days_elapsed"].get<size_t>();
      // Must stop the test on failure, because the next check indexes by this count.
      ASSERT_GE(doc["days"].size(), elapsed) << shown;
      // The count includes today and the list has an entry for each day, with or without calls: on
      // March 20 of a period from March 1, 20 days have elapsed and today is at index 19.
      EXPECT_EQ(doc["days"][elapsed - 1]["date"], doc["period"]["today"]) << shown;

      // The table instead of the screen, with the screen run's exit code.
      args = options;
      // Built afresh without --json, and --days is added only after the screen run, so the two
      // runs differ in that option alone.
      args.insert(args.end(), {"--date", day});
      const ProgramResult screen = runIn(logs, args);
      args.push_back("--days");
      const ProgramResult table = runIn(logs, args);
      EXPECT_EQ(table.exitCode, screen.exitCode) << shown;
      EXPECT_EQ(table.out.find("計測開始日 最終access"), std::string::npos) << shown;
      EXPECT_NE(table.out.find("日別の利用状況"), std::string::npos) << shown;
    }
  }
}

TEST(DaysRun, WithMonthsTheDaysOfTodaysPeriodFollow) {
  const Logs logs;
  const Json both =
      Json::parse(runIn(logs, {"--months", "--days", "--json", "--date", "1994-03-20"}).out);
  const Json days = Json::parse(runIn(logs, {"--days", "--json", "--date", "1994-03-20"}).out);
  // Adding --months must leave the daily figures as they are in a run of --days alone.
  EXPECT_EQ(both["days"], days["days"]);
  EXPECT_EQ(both["days_start"], days["days_start"]);
  const ProgramResult table = runIn(logs, {"--months", "--days", "--date", "1994-03-20"});
  const size_t months = table.out.find("月別の利用状況");
  ASSERT_NE(months, std::string::npos);
  // Searching from the monthly heading onwards checks the order of the tables, not just their
  // presence.
  EXPECT_NE(table.out.find("日別の利用状況", months), std::string::npos) << readable(table.out);
}
