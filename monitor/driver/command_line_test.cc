/*
 * Checks how the arguments of yrn turn into settings, into a screen to show and into the verdict
 * reached before the run. Nearly every test uses a fixture that moves the process into a scratch
 * tree with its own YRN.CFG files and environment, since the reading depends on both. Its run()
 * empties the captured output, reads one command line onto fresh settings and prints the screen
 * asked for, so values and exact bytes can be compared. The current directory and the environment
 * belong to the whole process, so these tests cannot run side by side as threads of one process.
 */
#include "monitor/driver/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "monitor/driver/help_screen.h"
#include "monitor/driver/options.h"
#include "tests/support/scratch_dir.h"

namespace yrn {
using namespace common;

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// A scratch tree as the current directory, with configurations that set
// different budgets: cwd/YRN.CFG 3333, a/YRN.CFG 1111, b/YRN.CFG 2222.
// YRN_CFG names b; PATH holds nothing. All is restored with the test.
class CommandLine : public ::testing::Test {
 protected:
  // Old values are saved before anything is changed, because TearDown gives back only what save()
  // has seen; a further variable set here needs its own save() first. HOME names an empty
  // directory and XDG_CONFIG_HOME is unset, so that a YRN.CFG of the user's own cannot answer the
  // default search. a/YRN.CFG also turns the key wait on and names a fee log, which gives -K- and
  // the path arguments something to override.
  void SetUp() override {
    savedCwd_ = fs::current_path();
    save("PATH");
    save("YRN_CFG");
    save("HOME");
    save("XDG_CONFIG_HOME");
    root_ = scratch_.path();
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "empty");
    fs::current_path(root_ / "work");
    write("work/YRN.CFG", "*目標額 = 3333\n");
    write("a/YRN.CFG", "*目標額 = 1111\n*入力待ち = yes\n*入力ﾌｧｲﾙ = cfg.log\n");
    write("b/YRN.CFG", "*目標額 = 2222\n");
    setenv("PATH", (root_ / "empty").c_str(), 1);
    setenv("YRN_CFG", (root_ / "b").c_str(), 1);
    setenv("HOME", (root_ / "empty").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  // Leaves the scratch tree while it still exists: the members, scratch_ among them, are destroyed
  // only after TearDown. A variable that was unset before is unset again, not set to an empty
  // value.
  void TearDown() override {
    fs::current_path(savedCwd_);
    for (const auto& [name, value] : saved_) {
      if (value.has_value()) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // Copies the value at once, since a later setenv may change the memory that getenv points to.
  // Null becomes nullopt, which keeps "unset" apart from "empty".
  void save(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    saved_.emplace_back(name, value ? std::optional<std::string>(value)
                                    : std::nullopt);
  }
  // The stream is a temporary, so the file is closed by the end of the statement and complete when
  // run() comes to read it. Binary mode writes the line ends as given.
  void write(const std::string& sub, const std::string& bytes) {
    fs::path target = root_ / sub;
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
  }
  std::string dirA() const { return (root_ / "a").string(); }

  // What a command line gave: the settings, and the screen it asked for,
  // written as the run writes it.
  struct Read {
    Settings settings;
    CommandLineEnd end = CommandLineEnd::Run;
  };

  // Runs the command line on fresh settings.
  Read& run(const Args& args) {
    // The result is the member itself, not a copy: the next run() overwrites what an earlier
    // reference shows, so a test has to check one result before it runs again. The string is
    // cleared in place because console holds its address.
    out.clear();
    read = Read{};
    read.end = readCommandLine(read.settings, console, args);
    if (read.end == CommandLineEnd::Help) printHelpScreen(console);
    if (read.end == CommandLineEnd::Version) printVersionScreen(console);
    return read;
  }

  ScratchDir scratch_;
  fs::path root_;
  fs::path savedCwd_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  // Has to stand before console, whose initialiser takes its address; members are built in the
  // order they are declared.
  std::string out;
  Console console = captureConsole(&out);
  Read read;
};

const char* const kNotFound =
    "\r\n《 YRN.CFG が存在しません. 指定ﾃﾞｨﾚｸﾄﾘを確認して下さい 》\r\n\r\n";

}  // namespace

// The budget tells which file was read: 2222 for b, 1111 for a, 3333 for the current directory and
// 5000, the default, for none. A bare -C goes to the default search and passes YRN_CFG by. With
// -Cnowhere before the path of a, the empty output shows that an overridden path brings no "not
// found" message. In the last case -M100 outlives the -C- that follows it.
TEST_F(CommandLine, ChoosesTheConfigurationOnce) {
  const std::string a = "-C" + dirA();
  struct Case { Args args; int32_t budget; };
  for (const Case& c : std::initializer_list<Case>{
           {{}, 2222},                       // YRN_CFG
           {{"-C-"}, 5000},                  // none at all
           {{"-c-"}, 5000},
           {{"/C-"}, 5000},
           {{a}, 1111},                      // -C beats YRN_CFG
           {{"-C-", a}, 1111},               // the later one wins
           {{a, "-C-"}, 5000},
           {{"-C"}, 3333},                   // the default search
           {{"-Cnowhere", a, "-K-"}, 1111},
           {{"-M100", "-C-"}, 100}}) {
    Read& m = run(c.args);
    EXPECT_EQ(m.settings.budget, c.budget) << ::testing::PrintToString(c.args);
    EXPECT_EQ(out, "") << ::testing::PrintToString(c.args);
  }
}

TEST_F(CommandLine, ConfigPathAsTyped) {
  // With the YRN.CFG of the current directory gone, nothing else there can answer for the path
  // under test.
  fs::remove(root_ / "work/YRN.CFG");
  Read& m = run({"-ca:\\cct\\"});
  EXPECT_EQ(out, kNotFound);
  // Tried as a directory, then as the file a:\cct (the separator dropped).
  EXPECT_EQ(m.settings.configPath, "a:\\cct");

  // Backslash and colon are ordinary characters in a POSIX file name, so this makes one file in
  // work/ called a:\cct\YRN.CFG, not a file two directories down. The typed path followed directly
  // by YRN.CFG now matches, and configPath keeps its last separator.
  write("work/a:\\cct\\YRN.CFG", "*目標額 = 4444\n");
  EXPECT_EQ(run({"-ca:\\cct\\"}).settings.budget, 4444);
  EXPECT_EQ(read.settings.configPath, "a:\\cct\\");
}

// An empty YRN_CFG counts as an unset one: both lead to the YRN.CFG of the current directory, and
// configPath then holds its absolute path.
TEST_F(CommandLine, EmptyYrnCfgMeansTheDefaultSearch) {
  setenv("YRN_CFG", "", 1);
  EXPECT_EQ(run({}).settings.budget, 3333);
  unsetenv("YRN_CFG");
  EXPECT_EQ(run({}).settings.budget, 3333);
  EXPECT_EQ(read.settings.configPath,
            fs::current_path().string() + "/YRN.CFG");
}

// a/YRN.CFG sets the budget to 1111 and the key wait to on, so the first two checks show an option
// winning over the file. The other options change settings that the file leaves alone.
TEST_F(CommandLine, OptionsOverTheConfiguration) {
  Read& m = run({"-C" + dirA(), "-M12000", "-K-", "-D21", "-B700", "-T5",
                    "-P", "-L", "-1", "-2", "-3"});
  EXPECT_EQ(m.settings.budget, 12000);
  EXPECT_FALSE(m.settings.keyWait);
  EXPECT_EQ(m.settings.startDay, 21);
  EXPECT_EQ(m.settings.baseCharge, 700);
  EXPECT_EQ(m.settings.taxRate, 5);
  EXPECT_TRUE(m.settings.escDisplay);
  EXPECT_TRUE(m.settings.monoDisplay);
  EXPECT_TRUE(m.settings.listUnregisteredNetworks);
  EXPECT_TRUE(m.settings.listTeleJozuCalls);
  EXPECT_TRUE(m.settings.listFeeFiles);
  EXPECT_EQ(m.end, CommandLineEnd::Run);
}

// A number that is absent or unreadable counts as 0, and "$" starts a hexadecimal one, so -m$10
// gives 16. The start day is cut to 16 bits: 70000 becomes 4464. A tax rate outside 0 to 255 falls
// back to 3, and not to an earlier valid rate: -T8 followed by -T-1 ends at 3. For -K, anything
// after the letter other than a leading "-" means on, as -Kx shows.
TEST_F(CommandLine, EachOptionAndItsValue) {
  struct Case { Args args; int32_t budget; uint16_t day; uint8_t tax; bool key; bool esc; };
  for (const Case& c : std::initializer_list<Case>{
           {{"-M"}, 0, 1, 3, false, false},
           {{"-Mabc"}, 0, 1, 3, false, false},
           {{"-m$10"}, 16, 1, 3, false, false},
           {{"-M100", "-M200"}, 200, 1, 3, false, false},
           {{"-M-700"}, -700, 1, 3, false, false},
           {{"-D"}, 5000, 0, 3, false, false},
           {{"-D70000"}, 5000, 70000 - 65536, 3, false, false},
           {{"-T0"}, 5000, 1, 0, false, false},
           {{"-T300"}, 5000, 1, 3, false, false},
           {{"-T8", "-T-1"}, 5000, 1, 3, false, false},
           {{"-T255"}, 5000, 1, 255, false, false},
           {{"-K"}, 5000, 1, 3, true, false},
           {{"-K+"}, 5000, 1, 3, true, false},
           {{"-K", "-k-"}, 5000, 1, 3, false, false},
           {{"-Kx"}, 5000, 1, 3, true, false},
           {{"/P"}, 5000, 1, 3, false, true},
           {{"-P+", "-P-"}, 5000, 1, 3, false, false},
           {{"-Z9", "-", "/", "-M1"}, 1, 1, 3, false, false}}) {
    Args args = c.args;
    // Without -C- the file that YRN_CFG names would be read, and its budget of 2222 would replace
    // the default of 5000 that the table expects.
    args.insert(args.begin(), "-C-");
    Read& m = run(args);
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(m.settings.budget, c.budget) << shown;
    EXPECT_EQ(m.settings.startDay, c.day) << shown;
    EXPECT_EQ(m.settings.taxRate, c.tax) << shown;
    EXPECT_EQ(m.settings.keyWait, c.key) << shown;
    EXPECT_EQ(m.settings.escDisplay, c.esc) << shown;
  }
}

namespace {

// What a command line over no YRN.CFG gave, in words: each setting that is
// not its default, the paths, and the screen asked for.
std::string settingsGiven(const Settings& s, CommandLineEnd end) {
  // Words come out in the order of the lines below, not in that of the arguments, so an expected
  // string has to follow this order. Comparing with a default-built Settings also means that an
  // option giving a default value, such as -T3, leaves no word.
  const Settings defaults;
  std::string out;
  const auto add = [&out](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
  if (s.budget != defaults.budget) add("budget=" + std::to_string(s.budget));
  if (s.baseCharge != defaults.baseCharge) add("base=" + std::to_string(s.baseCharge));
  if (s.startDay != defaults.startDay) add("day=" + std::to_string(s.startDay));
  if (s.taxRate != defaults.taxRate) add("tax=" + std::to_string(s.taxRate));
  if (s.keyWait) add("key");
  if (s.escDisplay) add("esc");
  if (s.monoDisplay) add("mono");
  if (s.listUnregisteredNetworks) add("-1");
  if (s.listTeleJozuCalls) add("-2");
  if (s.listFeeFiles) add("-3");
  if (s.jsonOutput) add("json");
  if (s.noQuestions) add("no-questions");
  if (!s.chartPath.empty()) add("chart=" + s.chartPath);
  if (s.monthsTable) add("months");
  if (s.daysTable) add("days");
  // Ask, the mode without any --split, adds no word. A value that is not taken, as in
  // --split=maybe, therefore looks the same as no option at all.
  if (s.splitMode == SplitMode::Yes) add("split=yes");
  if (s.splitMode == SplitMode::No) add("split=no");
  for (const std::string& path : s.feeFilePaths) add("path:" + path);
  if (end == CommandLineEnd::Help) add("help");
  if (end == CommandLineEnd::Version) add("version");
  return out;
}

}  // namespace

// --json sets noQuestions as well and clears a -K given before it, so "key" is absent from that
// case. A second --chart with nothing after it leaves the first file name standing. --json=1 is
// passed over because the option takes no value.
TEST_F(CommandLine, EveryOptionOfTheTableAndWhatItSets) {
  struct Case { Args args; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {{}, ""},
           {{"-M9000", "-b100", "/D21", "-T5"}, "budget=9000 base=100 day=21 tax=5"},
           {{"-K", "-P+", "-L", "-1", "-2", "-3"}, "key esc mono -1 -2 -3"},
           {{"-K", "-k-x", "-P", "/p-"}, ""},
           {{"--json", "--months", "--days", "--split=no"},
            "json no-questions months days split=no"},
           {{"-K", "--json"}, "json no-questions"},
           // The value of --chart and --date is neither an option nor a path.
           {{"--chart", "-K", "WTERM.TEL"}, "chart=-K path:WTERM.TEL"},
           {{"--chart", "a.svg", "--chart"}, "chart=a.svg"},
           {{"--date", "WTERM.TEL", "KT.TEL"}, "path:KT.TEL"},
           {{"--date=1994-03-20", "KT.TEL"}, "path:KT.TEL"},
           {{"--chart=b.svg", "--date=1994-03-20", "KT.TEL"}, "chart=b.svg path:KT.TEL"},
           // Options of no row are passed over (the run has stopped at a long
           // one before: readEarlyOptions); so is an empty argument.
           {{"--json=1", "--version=1", "--help", "--jsonx", "-Z", "-", "", "a"},
            "path:a"},
           {{"-M1", "--split=maybe"}, "budget=1"},
           // The screens end the reading at their place.
           {{"a", "-?", "b", "-M1"}, "path:a help"},
           {{"-M1", "-!", "-M2"}, "budget=1 version"},
           // --version has been answered before the reading.
           {{"--version", "-?"}, "help"}}) {
    Args args = c.args;
    args.insert(args.begin(), "-C-");
    const Read& m = run(args);
    EXPECT_EQ(settingsGiven(m.settings, m.end), c.want) << ::testing::PrintToString(c.args);
  }
  // The first walk, for YRN.CFG, reads past the value of --chart too.
  const Read& m = run({"-C" + dirA(), "--chart", "-C-"});
  // Had the -C- been taken for an option, it would have won as the later one, and the budget, the
  // key wait and cfg.log, which all come from a/YRN.CFG, would be absent here.
  EXPECT_EQ(settingsGiven(m.settings, m.end), "budget=1111 key chart=-C- path:cfg.log");
}

TEST_F(CommandLine, KeyWaitOffOverTheFile) {
  EXPECT_TRUE(run({"-C" + dirA()}).settings.keyWait);
  EXPECT_FALSE(run({"-C" + dirA(), "-K-"}).settings.keyWait);
}

// One path among the arguments is enough to drop the list of the file; nothing is appended to
// cfg.log. /tmp stays a path although "/" may stand for "-" and T is an option letter.
TEST_F(CommandLine, PathsReplaceThoseOfTheFile) {
  Read& kept = run({"-C" + dirA()});
  EXPECT_EQ(kept.settings.feeFilePaths, Args{"cfg.log"});

  Read& m = run({"-C" + dirA(), "logs/WTERM.TEL", "-K", "/tmp"});
  EXPECT_EQ(m.settings.feeFilePaths, (Args{"logs/WTERM.TEL", "/tmp"}));
}

TEST_F(CommandLine, KeepsTheFirstTwentyPaths) {
  Args args = {"-C-"};
  // Two more than the limit, so the message has to count 22 - 20 = 2 paths left out.
  for (int i = 1; i <= 22; ++i) args.push_back("log" + std::to_string(i));
  Read& m = run(args);
  EXPECT_EQ(m.settings.feeFilePaths.size(), 20u);
  EXPECT_EQ(m.settings.feeFilePaths.back(), "log20");
  EXPECT_EQ(out, "\r\n《 料金FILEは20個までです. 以降の 2 個のpathは無視しました 》\r\n\r\n");
}

// What stands before the help option has been applied, so the budget is 100 and one path is kept;
// -M200 and -K after it are never reached. rfind(text, 0) == 0 asks whether the output starts with
// the text, and the check of the last line shows that the screen was printed to its end.
TEST_F(CommandLine, HelpEndsTheRunAtItsPlace) {
  for (const char* help : {"-?", "-H", "/h", "/?"}) {
    Read& m = run({"-C-", "-M100", "WTERM.TEL", help, "-M200", "-K"});
    EXPECT_EQ(m.end, CommandLineEnd::Help) << help;
    EXPECT_EQ(m.settings.budget, 100) << help;
    EXPECT_FALSE(m.settings.keyWait) << help;
    EXPECT_EQ(m.settings.feeFilePaths.size(), 1u) << help;
    EXPECT_EQ(out.rfind("\r\n《  ﾊﾟｿｺﾝ通信自制 soft 『ＹＲＮ』 version 1.49d  》\r\n", 0), 0u)
        << help;
    EXPECT_TRUE(out.ends_with("  ACCESS.LOG   MYLOG.DAT     POHONE.TXT\r\n")) << help;
  }
}

TEST_F(CommandLine, VersionScreen) {
  // Of two screens asked for, the first one wins, because the reading stops at -! and does not
  // come to -?.
  Read& m = run({"-C-", "-!", "-?"});
  EXPECT_EQ(m.end, CommandLineEnd::Version);
  EXPECT_EQ(out.rfind("\r\nYRN version 1.49d\r\n", 0), 0u);
  EXPECT_TRUE(out.ends_with("\r\n" + std::string(57, ' ') + "VELKORAN\r\n"));
}

// The message about the absent YRN.CFG comes out ahead of the help title, although -? ends the
// reading: the walk for the configuration is over before the other options are looked at.
TEST_F(CommandLine, TheConfigurationIsReadBeforeHelp) {
  fs::remove(root_ / "work/YRN.CFG");
  Read& m = run({"-C" + root_.string() + "/empty", "-?"});
  EXPECT_EQ(m.end, CommandLineEnd::Help);
  EXPECT_EQ(out.rfind(std::string(kNotFound) + "\r\n《  ﾊﾟｿｺﾝ", 0), 0u);
}

// The four numbers count only where a date is given, and the minutes are not compared. 1900-02-29
// is refused because a century year is a leap year only when 400 divides it, as it does 2000. The
// form is strict: two digits for the minutes, a capital T, no seconds and no sign. In the second
// group --date is the file name of --chart, so no date is given.
TEST(EarlyOptions, TheMomentOfDateAndTheValuesThatAreNotValid) {
  struct Case {
    std::vector<std::string> args;
    bool given;
    int year, month, day, hour;
    bool valid;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{}, false, 0, 0, 0, 0, true},
           {{"--date", "1994-03-20T21:05"}, true, 1994, 3, 20, 21, true},
           {{"--date=1996-02-29"}, true, 1996, 2, 29, 0, true},
           {{"--date", "2000-02-29T00:00"}, true, 2000, 2, 29, 0, true},
           {{"--date", "1994-03-20", "--date=1993-12-31T23:59"}, true, 1993, 12, 31, 23, true},
           // --chart's FILE may look like anything.
           {{"--chart", "--date", "--split=no"}, false, 0, 0, 0, 0, true},
           {{"--split=ask", "--split", "yes", "--split=no"}, false, 0, 0, 0, 0, true},
           {{"--chart=x.svg", "--date", "1994-03-20"}, true, 1994, 3, 20, 0, true},
           {{"--splitting"}, false, 0, 0, 0, 0, false},
           {{"--chart"}, false, 0, 0, 0, 0, false},
           {{"--split", "maybe"}, false, 0, 0, 0, 0, false},
           {{"--date", "1900-02-29"}, false, 0, 0, 0, 0, false},
           {{"--date", "1994-03-20T21:5"}, false, 0, 0, 0, 0, false},
           {{"--date", "1994-03-20 21:05"}, false, 0, 0, 0, 0, false},
           {{"--date", "1994-03-20t21:05"}, false, 0, 0, 0, 0, false},
           {{"--date", "1994-03-20T21:05:00"}, false, 0, 0, 0, 0, false},
           {{"--date", "+994-03-20"}, false, 0, 0, 0, 0, false},
           {{"--date"}, false, 0, 0, 0, 0, false},
           {{"--split="}, false, 0, 0, 0, 0, false},
           {{"--split=Yes"}, false, 0, 0, 0, 0, false}}) {
    const EarlyOptions early = readEarlyOptions(c.args);
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(early.error.empty(), c.valid) << shown << early.error;
    // After an error the run stops, so the other fields are held to nothing.
    if (!c.valid) continue;
    EXPECT_EQ(early.dateGiven, c.given) << shown;
    if (!c.given) continue;
    EXPECT_EQ(early.moment.year, c.year) << shown;
    EXPECT_EQ(early.moment.month, c.month) << shown;
    EXPECT_EQ(early.moment.day, c.day) << shown;
    EXPECT_EQ(early.moment.hour, c.hour) << shown;
  }
}

// The choices that --help lists for --split are the ones read, each as a
// mode of its own.
TEST_F(CommandLine, EveryChoiceOfTheSplitIsAMode) {
  // The values are taken from the option table, so a choice added to its value name is tried here
  // without further work and then fails the final comparison until its mode is listed there.
  std::vector<SplitMode> modes;
  for (const Option& option : kOptions) {
    if (option.setting != OptionSetting::SplitMode) continue;
    for (std::string_view choice : common::optionChoices(option.valueName)) {
      const std::string arg = "--" + std::string(option.longName) + "=" + std::string(choice);
      EXPECT_EQ(readEarlyOptions({arg}).error, "") << arg;
      // Starting from --split=no makes "ask" prove itself: it has to change the mode back, where
      // over fresh settings it would pass even if it were ignored.
      modes.push_back(run({"-C-", "--split=no", arg}).settings.splitMode);
    }
  }
  EXPECT_EQ(modes, (std::vector<SplitMode>{SplitMode::Ask, SplitMode::Yes, SplitMode::No}));
}

// The last --split wins, even when it returns to the default. --monthly has no row in the table
// and does not count as --months.
TEST_F(CommandLine, LongOptionsOfTheHistoryAndTheSplit) {
  struct Case { Args args; SplitMode split; bool months; bool days; Args paths; };
  for (const Case& c : std::initializer_list<Case>{
           {{}, SplitMode::Ask, false, false, {}},
           {{"--split=yes", "--months"}, SplitMode::Yes, true, false, {}},
           {{"--split=no", "--days", "--split=ask"}, SplitMode::Ask, false, true, {}},
           // The value of --date is no fee-log path.
           {{"--date", "1994-03-20", "WTERM.TEL"}, SplitMode::Ask, false, false, {"WTERM.TEL"}},
           {{"--date=1994-03-20", "--monthly"}, SplitMode::Ask, false, false, {}}}) {
    Args args = c.args;
    args.insert(args.begin(), "-C-");
    Read& m = run(args);
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(m.settings.splitMode, c.split) << shown;
    EXPECT_EQ(m.settings.monthsTable, c.months) << shown;
    EXPECT_EQ(m.settings.daysTable, c.days) << shown;
    EXPECT_EQ(m.settings.feeFilePaths, c.paths) << shown;
  }
}

}  // namespace yrn
