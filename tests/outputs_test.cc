// Whole runs of the outputs for other programs: the dates and layout number
// of the JSON documents, the line of --oneline, the day the budget is
// passed, --alert told once a period, and the completion scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"

namespace {

using Json = nlohmann::json;

const std::string kExamples = std::string(YRN_SOURCE_DIR) + "/examples/";

// The samples with their YRN.CFG at a moment (--date), with more arguments.
ProgramResult samplesRun(const std::string& moment, std::vector<std::string> more,
                         const std::map<std::string, std::string>& env = {}) {
  ProgramRun run;
  run.args = {"-C" + kExamples, "--date", moment};
  run.args.insert(run.args.end(), more.begin(), more.end());
  run.args.push_back(kExamples);
  run.env = env;
  return runProgram(run);
}

std::vector<std::string> fieldsOf(std::string line) {
  std::vector<std::string> fields;
  EXPECT_TRUE(!line.empty() && line.back() == '\n') << line;
  if (!line.empty()) line.pop_back();
  size_t start = 0;
  for (;;) {
    const size_t semicolon = line.find(';', start);
    fields.push_back(line.substr(start, semicolon - start));
    if (semicolon == std::string::npos) return fields;
    start = semicolon + 1;
  }
}

std::string textOrEmpty(const Json& value) {
  return value.is_null() ? std::string() : value.get<std::string>();
}

}  // namespace

// Layout 2: dates as YYYY-MM-DD texts, a period's start its first real day.
TEST(OutputsRun, JsonDatesAreTextsOfTheFirstRealDay) {
  ScratchDir work;
  work.write("WTERM.TEL", wtermLine(1997, 3, 1, 10, 40) + "\r\n" +
                              wtermLine(1997, 3, 10, 10, 40) + "\r\n");
  ProgramRun run;
  run.workDir = work.dir;
  run.args = {"-C-", "-D31", "--date=1997-03-14T21:00", "--json", "--days", "./"};
  const Json doc = Json::parse(runProgram(run).out);
  EXPECT_EQ(doc["schema"], 2);
  EXPECT_EQ(doc["period"]["start"], "1997-03-01");  // the screen's 97.02.31
  EXPECT_EQ(doc["period"]["end"], "1997-03-30");
  EXPECT_EQ(doc["period"]["today"], "1997-03-14");
  EXPECT_EQ(doc["days"][0]["date"], "1997-03-01");
  EXPECT_EQ(doc["access_count"], 2);

  run.args = {"-C-", "-D31", "--date=1997-03-14T21:00", "--json", "--months", "./"};
  const Json months = Json::parse(runProgram(run).out);
  EXPECT_EQ(months["schema"], 2);
  EXPECT_EQ(months["months"].back()["start"], "1997-03-01");

  run.args = {"-C-", "--json", "nowhere/"};  // a run that ends before the screen
  const Json ended = Json::parse(runProgram(run).out);
  EXPECT_EQ(ended["complete"], false);
  EXPECT_EQ(ended["schema"], 2);
}

// Every field of --oneline is the document's figure of the same run, and
// the exit code is the screen's.
TEST(OutputsRun, OnelineHoldsTheDocumentsFigures) {
  for (const std::string moment :
       {"1994-03-20T21:00", "1994-03-01T08:00", "1994-03-05T12:00", "1994-03-31T23:30"}) {
    const ProgramResult line = samplesRun(moment, {"--oneline"});
    const ProgramResult json = samplesRun(moment, {"--json"});
    const ProgramResult screen = samplesRun(moment, {});
    const Json doc = Json::parse(json.out);
    EXPECT_EQ(line.err, "");
    const std::vector<std::string> f = fieldsOf(line.out);
    ASSERT_EQ(f.size(), 13u) << line.out;
    EXPECT_EQ(f[0], doc["period"]["start"]) << moment;
    EXPECT_EQ(f[1], doc["period"]["end"]);
    EXPECT_EQ(f[2], doc["period"]["today"]);
    EXPECT_EQ(f[3], std::to_string(doc["budget"].get<int>()));
    EXPECT_EQ(f[4], std::to_string(doc["total"].get<int>()));
    EXPECT_EQ(f[5], std::to_string(doc["total_with_tax"].get<int>()));
    EXPECT_EQ(f[6], std::to_string(doc["today_usage_with_tax"].get<int>()));
    EXPECT_EQ(f[7], std::to_string(doc["today_limit"].get<int>()));
    EXPECT_EQ(f[8], std::to_string(doc["forecast"].get<int>()));
    EXPECT_EQ(f[9], doc["over_today_limit"].get<bool>() ? "1" : "0");
    EXPECT_EQ(f[10], textOrEmpty(doc["budget_crossed_on"]));
    EXPECT_EQ(f[11], textOrEmpty(doc["budget_crossing_expected"]));
    EXPECT_EQ(f[12], std::to_string(doc["period"]["days_elapsed"].get<int>()));
    EXPECT_EQ(line.exitCode, screen.exitCode) << moment;
    EXPECT_EQ(json.exitCode, screen.exitCode) << moment;
  }
}

// The day the budget was passed, or the day it will be, in the document,
// the line and the chart.
TEST(OutputsRun, TheDayTheBudgetIsPassed) {
  // 1000 yen base charge: 100 yen a day from 21 March to the last day.
  struct Case {
    int lastDay;
    const char* budget;
    const char* moment;
    Json crossedOn, expected;
    int daysElapsed;
  };
  for (const Case& c : std::vector<Case>{
           // 1500 after five days, 100 a day: 3000 on 9 April.
           {25, "-M3000", "1994-03-25T21:00", nullptr, "1994-04-09", 5},
           // Over already: 1000 + 100 + 100 reaches 1200 on the second day.
           {25, "-M1200", "1994-03-25T21:00", "1994-03-22", nullptr, 5},
           // The forecast, 1500 + 100 × 26 = 4100, stays under 5000.
           {25, "-M5000", "1994-03-25T21:00", nullptr, nullptr, 5},
           // Day one: 1100 after one day, 100 a day reaches 1500 on 25 March.
           {21, "-M1500", "1994-03-21T21:00", nullptr, "1994-03-25", 1},
       }) {
    ScratchDir work;
    std::string log;
    for (int day = 21; day <= c.lastDay; ++day) log += wtermLine(1994, 3, day, 10, 100) + "\r\n";
    work.write("WTERM.TEL", log);
    ProgramRun run;
    run.workDir = work.dir;
    run.args = {"-C-", "-D21", "-B1000", "-T0", c.budget, "--date", c.moment, "--json",
                "--chart", "m.svg", "./"};
    const Json doc = Json::parse(runProgram(run).out);
    EXPECT_EQ(doc["budget_crossed_on"], c.crossedOn) << c.budget << " " << c.moment;
    EXPECT_EQ(doc["budget_crossing_expected"], c.expected) << c.budget << " " << c.moment;
    EXPECT_EQ(doc["period"]["days_elapsed"], c.daysElapsed);
    const std::string svg = work.read("m.svg");
    EXPECT_EQ(svg.find("class=\"crossing\"") != std::string::npos, !c.expected.is_null())
        << c.budget;
    run.args = {"-C-", "-D21", "-B1000", "-T0", c.budget, "--date", c.moment, "--oneline", "./"};
    const std::vector<std::string> f = fieldsOf(runProgram(run).out);
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[10], textOrEmpty(c.crossedOn));
    EXPECT_EQ(f[11], textOrEmpty(c.expected));
  }
}

// Two --alert runs of one period tell each share once; the next period
// tells them again. The state directory is the user's alone.
TEST(OutputsRun, AlertTellsAShareOnce) {
  ScratchDir state;
  const std::map<std::string, std::string> env = {{"XDG_STATE_HOME", state.dir}};
  // The samples' total with tax is 14893 against a budget of 8000.
  const ProgramResult first = samplesRun("1994-03-20T21:00", {"--alert=50,100,200"}, env);
  EXPECT_EQ(first.exitCode, 3);
  EXPECT_EQ(first.out, crlf("《 利用総額が目標額の 50% に達しました : 14893円 / 8000円 》\n"
                            "《 利用総額が目標額の 100% に達しました : 14893円 / 8000円 》\n"))
      << readable(first.out);
  EXPECT_EQ(first.err, "");
  const ProgramResult second = samplesRun("1994-03-20T21:00", {"--alert=50,100,200"}, env);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.out, "");
  // A share not asked for before is told once it is asked for.
  const ProgramResult more = samplesRun("1994-03-20T21:00", {"--alert=50,80,100"}, env);
  EXPECT_EQ(more.exitCode, 3);
  EXPECT_EQ(more.out, crlf("《 利用総額が目標額の 80% に達しました : 14893円 / 8000円 》\n"));

  struct stat info {};
  ASSERT_EQ(stat(state.path("yrn").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Another YRN.CFG has a state of its own.
  ScratchDir cfg;
  cfg.write("YRN.CFG", sourceFile("examples/YRN.CFG"));
  ProgramRun other;
  other.args = {"-C" + cfg.dir + "/", "--date", "1994-03-20T21:00", "--alert", kExamples};
  other.env = env;
  EXPECT_EQ(runProgram(other).exitCode, 3);

  // The next period starts again.
  ScratchDir work;
  work.write("WTERM.TEL", wtermLine(1994, 3, 10, 10, 5000) + "\r\n" +
                              wtermLine(1994, 4, 10, 10, 5000) + "\r\n");
  for (const char* moment : {"1994-03-15T12:00", "1994-03-16T12:00", "1994-04-15T12:00"}) {
    ProgramRun run;
    run.workDir = work.dir;
    run.env = env;
    run.args = {"-C-", "-D1", "-T0", "-M8000", "--date", moment, "--alert", "./"};
    const ProgramResult result = runProgram(run);
    const bool told = std::string(moment) != "1994-03-16T12:00";
    EXPECT_EQ(result.exitCode, told ? 3 : 0) << moment;
    EXPECT_EQ(result.out, told ? crlf("《 利用総額が目標額の 50% に達しました : 5000円 / 8000円 》\n")
                               : "")
        << moment;
  }
}

// A state file that someone replaced by a symbolic link is neither read
// nor written through; the run says so and tells every share reached.
TEST(OutputsRun, AlertRefusesAStateThatIsALink) {
  ScratchDir state;
  const std::map<std::string, std::string> env = {{"XDG_STATE_HOME", state.dir}};
  EXPECT_EQ(samplesRun("1994-03-20T21:00", {"--alert=50"}, env).exitCode, 3);
  // The one file in the directory.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(state.path("yrn"))) {
    names.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(names.size(), 1u);
  const std::string name = names[0];
  const std::string statePath = state.path("yrn/" + name);
  const std::string target = state.write("elsewhere", "kept\n");
  ASSERT_EQ(unlink(statePath.c_str()), 0);
  ASSERT_EQ(symlink(target.c_str(), statePath.c_str()), 0);

  const ProgramResult run = samplesRun("1994-03-20T21:00", {"--alert=50"}, env);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, crlf("《 利用総額が目標額の 50% に達しました : 14893円 / 8000円 》\n"));
  EXPECT_NE(run.err.find(statePath), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("symbolic link"), std::string::npos) << run.err;
  EXPECT_EQ(state.read("elsewhere"), "kept\n");
  struct stat info {};
  ASSERT_EQ(lstat(statePath.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));

  // A state directory that others may write to is not used.
  ScratchDir shared;
  ASSERT_EQ(mkdir(shared.path("yrn").c_str(), 0777), 0);
  ASSERT_EQ(chmod(shared.path("yrn").c_str(), 0777), 0);
  const ProgramResult open = samplesRun("1994-03-20T21:00", {"--alert=50"},
                                        {{"XDG_STATE_HOME", shared.dir}});
  EXPECT_EQ(open.exitCode, 3);
  EXPECT_NE(open.err.find("writable by no one else"), std::string::npos) << open.err;
  EXPECT_FALSE(shared.exists("yrn/" + name));
}

// What cannot be had together, and values that are none, stop the run.
TEST(OutputsRun, OutputsThatReplaceTheScreenOneAtATime) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--oneline", "--json"}, {"--alert", "--oneline"},
        {"--alert", "--months"}, {"--days", "--oneline"}, {"--alert=0"}, {"--alert="},
        {"--alert=50,x"}, {"--alert=1001"}, {"--completion=csh"}}) {
    ProgramRun run;
    run.args = args;
    run.args.push_back(kExamples);
    const ProgramResult result = runProgram(run);
    EXPECT_EQ(result.exitCode, 13) << args[0] << " " << args.back();
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
  }
}

// The completion scripts come from the tables of options: bash takes its
// script, and the zsh and fish scripts offer every long option.
TEST(OutputsRun, CompletionScriptsOfferTheOptions) {
  struct Program {
    std::string name;
    std::vector<std::string> longOptions;
  };
  for (const Program& p : {Program{"yrn", {"json", "chart", "months", "days", "date", "split",
                                           "oneline", "alert", "completion", "help", "version"}},
                           Program{"sab_len", {"completion", "help", "version"}}}) {
    const std::string bin = std::string(YRN_BIN_DIR) + "/" + p.name;
    ChildRun bash;
    bash.argv = {"bash", "-c", "source <(" + bin + " --completion bash) && complete -p " + p.name};
    bash.env = {"PATH=/usr/bin:/bin"};
    const ChildEnd sourced = runChildProcess(bash);
    EXPECT_EQ(sourced.exitCode, 0) << sourced.err;
    EXPECT_EQ(sourced.err, "");
    EXPECT_NE(sourced.out.find("_" + p.name + " " + p.name), std::string::npos) << sourced.out;

    ProgramRun unknown;
    unknown.program = p.name;
    unknown.args = {"--completion=csh"};
    const ProgramResult refused = runProgram(unknown);
    EXPECT_EQ(refused.exitCode, 13) << p.name;
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("bash"), std::string::npos) << refused.err;

    ProgramRun zsh;
    zsh.program = p.name;
    zsh.args = {"--completion", "zsh"};
    const ProgramResult z = runProgram(zsh);
    ProgramRun fish = zsh;
    fish.args = {"--completion=fish"};
    const ProgramResult f = runProgram(fish);
    EXPECT_EQ(z.exitCode, 0);
    EXPECT_EQ(f.exitCode, 0);
    EXPECT_TRUE(z.out.starts_with("#compdef " + p.name + "\n")) << z.out;
    for (const std::string& name : p.longOptions) {
      EXPECT_NE(z.out.find("'--" + name), std::string::npos) << p.name << " zsh " << name;
      EXPECT_NE(f.out.find("complete -c " + p.name + " -l " + name + " "), std::string::npos)
          << p.name << " fish " << name;
    }
  }
}
