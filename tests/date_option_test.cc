// Whole runs with --date: the run takes the moment given as now, with the
// same output as the same moment set on the clock; a value that is not a
// date and time stops the run before anything is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

const std::string kExamples = std::string(YRN_SOURCE_DIR) + "/examples/";

// A clock far from every moment given, so that a run that still read it
// would show another month.
const char* const kOtherClock = "2031-07-15 03:00:00";

}  // namespace

TEST(DateOptionRun, GivesTheRunOfTheSameMomentOnTheClock) {
  struct Moment { const char* option; const char* clock; };
  const std::vector<Moment> moments = {
      {"1994-03-20T21:00", "1994-03-20 21:00:00"},  // over today's limit
      {"1994-03-01T07:30", "1994-03-01 07:30:00"},  // the period's first day
      {"1994-02-27T10:00", "1994-02-27 10:00:00"},  // a Sunday in February
      {"1994-04-02T12:00", "1994-04-02 12:00:00"},  // a month without calls
      {"1994-03-21", "1994-03-21 00:00:00"},        // a date alone: midnight
  };
  const std::vector<std::vector<std::string>> variants = {
      {"-P-"}, {"-P"}, {"--json"}, {"-P-", "-3", "-2"}};
  for (const Moment& moment : moments) {
    for (const std::vector<std::string>& variant : variants) {
      ProgramRun onClock;
      onClock.clock = moment.clock;
      onClock.args = {"-C" + kExamples};
      onClock.args.insert(onClock.args.end(), variant.begin(), variant.end());
      onClock.args.push_back(kExamples);
      const ProgramResult want = runProgram(onClock);

      ProgramRun given = onClock;
      given.clock = kOtherClock;
      given.args.insert(given.args.begin() + 1, {"--date", moment.option});
      const ProgramResult got = runProgram(given);
      const std::string shown = std::string(moment.option) + " " + variant[0];
      EXPECT_EQ(got.exitCode, want.exitCode) << shown;
      EXPECT_EQ(got.out, want.out) << shown << "\n" << readable(got.out);
      EXPECT_EQ(got.err, "") << shown;
    }
  }
}

TEST(DateOptionRun, TheChartMarksTheDayGiven) {
  for (const char* day : {"1994-03-20T21:00", "1994-03-05T08:00"}) {
    ScratchDir work;
    ProgramRun onClock;
    onClock.workDir = work.dir;
    onClock.clock = std::string(day).replace(10, 1, " ") + ":00";
    onClock.args = {"-C" + kExamples, "--chart", "clock.svg", kExamples};
    ProgramRun given = onClock;
    given.clock = kOtherClock;
    given.args = {"-C" + kExamples, "--date", day, "--chart", "date.svg", kExamples};
    EXPECT_EQ(runProgram(given).out, runProgram(onClock).out) << day;
    ASSERT_TRUE(work.exists("clock.svg"));
    EXPECT_EQ(work.read("date.svg"), work.read("clock.svg")) << day;
  }
}

TEST(DateOptionRun, TheValueMayFollowAnEqualsSignAndTheLastOneWins) {
  ProgramRun run;
  run.clock = kOtherClock;
  run.args = {"-C-", "--date=1994-01-05", "--json", "--date", "1994-03-20T21:00",
              kExamples};
  ProgramRun onClock;
  onClock.clock = "1994-03-20 21:00:00";
  onClock.args = {"-C-", "--json", kExamples};
  const ProgramResult got = runProgram(run);
  EXPECT_EQ(got.out, runProgram(onClock).out) << got.out;
}

TEST(DateOptionRun, AValueThatIsNoMomentStopsTheRunBeforeAnything) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--date", "1994-02-29"},        // 1994 is no leap year
           {"--date", "1994-13-01"},
           {"--date", "1994-00-10"},
           {"--date", "1994-04-31"},
           {"--date", "1994-03-20T24:00"},
           {"--date", "1994-03-20T21:60"},
           {"--date", "1994-03-20T9:00"},
           {"--date", "1994-3-20"},
           {"--date", "0000-03-20"},
           {"--date", "19940320"},
           {"--date", ""},
           {"--date=tomorrow"},
           {"--json", "--date"},            // no value at all
           {"-C-", "--split=maybe"},
           {"--split"},
           {"--json", "--split=YES"}}) {
    ProgramRun run;
    run.args = args;
    run.args.push_back(kExamples);
    const ProgramResult r = runProgram(run);
    const std::string shown = ::testing::PrintToString(args);
    EXPECT_EQ(r.exitCode, 13) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << r.err;  // one line
    EXPECT_EQ(r.err.rfind("yrn: --", 0), 0u) << shown << r.err;
  }
}
