// Whole runs over periods that begin on the 29th, 30th or 31st, after a
// common or a leap February and after a 30-day month: every call of the
// period is counted, on the screen, in --json, --days, --months, --chart and
// in the monthly report of the closed period; the days of --days and of the
// chart begin on the period's first day that the calendar has, while the
// screen names the start as the start day gives it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"
#include "tests/support/screen_text.h"

namespace {

using Json = nlohmann::json;

struct Call {
  const char* date;  // yyyy/mm/dd
  bool inPeriod;
};

struct Case {
  int startDay;
  const char* today;     // --date, inside the period
  const char* header;    // the screen's dates: start, today, end
  const char* firstDay;  // the first row of --days
  const char* later;     // a day of the next period, whose run closes this one
  std::vector<Call> calls;
};

const std::vector<Case> kCases = {
    // A common February.
    {31, "1997-03-14", "97.02.31～ 97.03.14 ～97.03.30", "97.03.01(土)", "1997-04-10",
     {{"1997/02/28", false}, {"1997/03/01", true}, {"1997/03/02", true},
      {"1997/03/10", true}, {"1997/03/30", true}, {"1997/03/31", false}}},
    {30, "1997-03-14", "97.02.30～ 97.03.14 ～97.03.29", "97.03.01(土)", "1997-04-10",
     {{"1997/02/28", false}, {"1997/03/01", true}, {"1997/03/02", true},
      {"1997/03/29", true}, {"1997/03/30", false}}},
    {29, "1997-03-14", "97.02.29～ 97.03.14 ～97.03.28", "97.03.01(土)", "1997-04-10",
     {{"1997/02/28", false}, {"1997/03/01", true}, {"1997/03/28", true},
      {"1997/03/29", false}}},
    // A leap February.
    {31, "1996-03-14", "96.02.31～ 96.03.14 ～96.03.30", "96.03.01(金)", "1996-04-10",
     {{"1996/02/29", false}, {"1996/03/01", true}, {"1996/03/02", true},
      {"1996/03/30", true}, {"1996/03/31", false}}},
    {30, "1996-03-14", "96.02.30～ 96.03.14 ～96.03.29", "96.03.01(金)", "1996-04-10",
     {{"1996/02/29", false}, {"1996/03/01", true}, {"1996/03/29", true},
      {"1996/03/30", false}}},
    {29, "1996-03-14", "96.02.29～ 96.03.14 ～96.03.28", "96.02.29(木)", "1996-04-10",
     {{"1996/02/28", false}, {"1996/02/29", true}, {"1996/03/01", true},
      {"1996/03/28", true}, {"1996/03/29", false}}},
    // A 30-day month.
    {31, "1997-05-14", "97.04.31～ 97.05.14 ～97.05.30", "97.05.01(木)", "1997-06-10",
     {{"1997/04/30", false}, {"1997/05/01", true}, {"1997/05/02", true},
      {"1997/05/30", true}, {"1997/05/31", false}}},
    {30, "1997-05-14", "97.04.30～ 97.05.14 ～97.05.29", "97.04.30(水)", "1997-06-10",
     {{"1997/04/29", false}, {"1997/04/30", true}, {"1997/05/01", true},
      {"1997/05/29", true}, {"1997/05/30", false}}},
    {29, "1997-05-14", "97.04.29～ 97.05.14 ～97.05.28", "97.04.29(火)", "1997-06-10",
     {{"1997/04/28", false}, {"1997/04/29", true}, {"1997/04/30", true},
      {"1997/05/01", true}, {"1997/05/28", true}, {"1997/05/29", false}}},
};

// The charge of the i-th call of a case: each call its own amount.
int chargeOf(size_t i) { return 10 * static_cast<int>(i + 1); }

std::string callLine(const char* date, int charge) {
  std::string yen = std::to_string(charge);
  yen.insert(0, 7 - yen.size(), ' ');
  return std::string(date) + "  21:00:00  [00:03:00]" + yen + "円  03-3486-7180    PC-VAN\r\n";
}

std::string logOf(const Case& c) {
  std::string log;
  for (size_t i = 0; i < c.calls.size(); ++i) log += callLine(c.calls[i].date, chargeOf(i));
  return log;
}

// The calls and the charges of the period, by day ("1997-03-01").
struct PeriodCalls {
  int count = 0;
  int total = 0;
  std::map<std::string, int> amountOfDay;
};

PeriodCalls periodCalls(const Case& c) {
  PeriodCalls p;
  for (size_t i = 0; i < c.calls.size(); ++i) {
    if (!c.calls[i].inPeriod) continue;
    std::string day = c.calls[i].date;
    day[4] = day[7] = '-';
    ++p.count;
    p.total += chargeOf(i);
    p.amountOfDay[day] += chargeOf(i);
  }
  return p;
}

std::string dateOf(const Json& date) {
  return date.get<std::string>();  // "YYYY-MM-DD"
}

// "1997-03-01" of "97.03.01(土)".
std::string isoDate(const std::string& shortDate) {
  return "19" + shortDate.substr(0, 2) + "-" + shortDate.substr(3, 2) + "-" +
         shortDate.substr(6, 2);
}

std::string fullWidthDigits(int n) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４",
                                        "５", "６", "７", "８", "９"};
  std::string text;
  for (char c : std::to_string(n)) text += kDigits[c - '0'];
  return text;
}

// The access-count cell of the screen and of the report, for fewer than
// ten calls.
std::string accessCountCell(int count) {
  return " 全アクセス 回 数 :" + std::string(11, ' ') + fullWidthDigits(count) + "回";
}

struct Runs {
  ScratchDir dir;
  ProgramResult run(const Case& c, std::vector<std::string> options,
                    const char* date = nullptr) const {
    ProgramRun r;
    r.workDir = dir.path();
    r.args = {"-CYRN.CFG", "-D" + std::to_string(c.startDay), "--date",
              date != nullptr ? date : c.today};
    r.args.insert(r.args.end(), options.begin(), options.end());
    r.args.push_back("WTERM.TEL");
    return runProgram(r);
  }
};

std::string shown(const Case& c) {
  return "-D" + std::to_string(c.startDay) + " on " + c.today;
}

}  // namespace

TEST(PeriodStartRun, TheScreenAndTheDocumentCountEveryCallOfThePeriod) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(shown(c));
    Runs runs;
    runs.dir.write("YRN.CFG", "YRN.CFG\r\n");
    runs.dir.write("WTERM.TEL", logOf(c));
    const PeriodCalls want = periodCalls(c);

    const ProgramResult screen = runs.run(c, {});
    EXPECT_EQ(screen.exitCode, 0);
    EXPECT_NE(screen.out.find("]   " + std::string(c.header) + "\r\n"), std::string::npos)
        << readable(screen.out);
    EXPECT_NE(screen.out.find(accessCountCell(want.count)), std::string::npos)
        << readable(screen.out);

    const Json doc = Json::parse(runs.run(c, {"--json"}).out);
    EXPECT_EQ(doc["access_count"], want.count);
    EXPECT_EQ(doc["total"], want.total);
  }
}

TEST(PeriodStartRun, TheDaysBeginOnThePeriodsFirstDayAndHoldEveryCall) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(shown(c));
    Runs runs;
    runs.dir.write("YRN.CFG", "YRN.CFG\r\n");
    runs.dir.write("WTERM.TEL", logOf(c));
    const PeriodCalls want = periodCalls(c);

    const ProgramResult table = runs.run(c, {"--days"});
    const size_t base = table.out.find("   基本料金");
    ASSERT_NE(base, std::string::npos) << readable(table.out);
    const size_t firstRow = table.out.find("\r\n", base) + 2;
    EXPECT_EQ(table.out.compare(firstRow, 3 + std::string(c.firstDay).size(),
                                "   " + std::string(c.firstDay)),
              0)
        << readable(table.out);

    const Json doc = Json::parse(runs.run(c, {"--days", "--json"}).out);
    ASSERT_FALSE(doc["days"].empty());
    EXPECT_EQ(dateOf(doc["days"][0]["date"]), isoDate(c.firstDay));
    std::map<std::string, int> amountOfDay;
    int calls = 0;
    std::string previous;
    for (const Json& day : doc["days"]) {
      const std::string date = dateOf(day["date"]);
      EXPECT_LT(previous, date);  // one row a day, in order
      previous = date;
      calls += day["calls"].get<int>();
      if (day["calls"].get<int>() != 0) amountOfDay[date] = day["amount"].get<int>();
    }
    EXPECT_EQ(calls, want.count);
    EXPECT_EQ(amountOfDay, want.amountOfDay);
    EXPECT_EQ(doc["days"].back()["total_with_tax"], doc["total_with_tax"]);
  }
}

TEST(PeriodStartRun, TheMonthsAndTheChartCountEveryCallOfThePeriod) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(shown(c));
    Runs runs;
    runs.dir.write("YRN.CFG", "YRN.CFG\r\n");
    runs.dir.write("WTERM.TEL", logOf(c));
    const PeriodCalls want = periodCalls(c);

    const Json period = Json::parse(runs.run(c, {"--json"}).out)["period"];
    const Json months = Json::parse(runs.run(c, {"--months", "--json"}).out)["months"];
    int everyCall = 0;
    bool found = false;
    for (const Json& month : months) {
      everyCall += month["access_count"].get<int>();
      if (month["start"] != period["start"]) continue;
      found = true;
      EXPECT_EQ(month["end"], period["end"]);
      EXPECT_EQ(month["access_count"], want.count);
      EXPECT_EQ(month["total"], want.total);
    }
    EXPECT_TRUE(found) << months.dump();
    // The calls outside the period count in the periods before and after.
    EXPECT_EQ(everyCall, static_cast<int>(c.calls.size()));

    runs.run(c, {"--chart", "month.svg"});
    const std::string svg = runs.dir.read("month.svg");
    EXPECT_EQ(count(svg, "class=\"bar\""), want.amountOfDay.size());
    // The first day's label under its bar: month/day.
    const std::string first = isoDate(c.firstDay);
    EXPECT_NE(svg.find(">" + std::to_string(std::stoi(first.substr(5, 2))) + "/" +
                       std::to_string(std::stoi(first.substr(8, 2))) + "</text>"),
              std::string::npos);
  }
}

TEST(PeriodStartRun, TheReportOfTheClosedPeriodCountsEveryCallOfIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(shown(c));
    Runs runs;
    runs.dir.write("YRN.CFG", crlf("YRN.CFG\n*Parvox = sab_len\n*集計結果 = rep\n"));
    runs.dir.write("rep/.keep", "");
    std::string log;
    for (size_t i = 0; i < c.calls.size(); ++i) {
      if (c.calls[i].inPeriod) log += callLine(c.calls[i].date, chargeOf(i));
    }
    std::string later = c.later;
    later[4] = later[7] = '/';
    log += callLine(later.c_str(), 10);
    runs.dir.write("WTERM.TEL", log);
    const PeriodCalls want = periodCalls(c);

    const ProgramResult r = runs.run(c, {"--split=yes"}, c.later);
    ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
    const std::string report = runs.dir.read("rep/YRN_" + std::string(c.today, 4) + ".LOG");
    EXPECT_EQ(count(report, "全アクセス 回 数"), 1u) << readable(report);
    EXPECT_NE(report.find(" " + accessCountCell(want.count)), std::string::npos)
        << readable(report);
    // The run goes on with the call of its own period alone.
    EXPECT_EQ(runs.dir.read("WTERM.TEL"), callLine(later.c_str(), 10));
    EXPECT_NE(r.out.find(accessCountCell(1)), std::string::npos) << readable(r.out);
  }
}
