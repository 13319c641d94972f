// Whole runs of the fee monitor's command line: the help and version
// screens, which YRN.CFG a run reads, and what a run says of a command line
// that it cannot read as meant (both programs).
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace {

const std::string kProgress = "\r\nNow counting...";
const std::string kNotFound =
    "\r\n《 YRN.CFG が存在しません. 指定ﾃﾞｨﾚｸﾄﾘを確認して下さい 》\r\n\r\n";
const std::string kPleaseWait = " please wait a moment...\r\n";

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Every file under the directory, by its relative name, with its bytes.
std::map<std::string, std::string> filesIn(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.dir)) {
    if (!e.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(e.path(), dir.dir).string();
    files[name] = dir.read(name);
  }
  return files;
}

std::string record(int y, int mo, int d, int hour, int charge) {
  return wtermLine(y, mo, d, hour, charge) + "\r\n";
}

// A log of February and March 1994, seen on 20 March; a YRN.CFG that splits
// the old month off with sab_len, unasked under --split=yes.
const std::string kOldMonth = record(1994, 2, 10, 10, 20) + record(1994, 2, 20, 23, 40);
const std::string kThisMonth = record(1994, 3, 1, 10, 30) + record(1994, 3, 5, 22, 50);

void writeMonths(const ScratchDir& work) {
  work.write("YRN.CFG", crlf("*目標額 = 8000\n*Parvox = sab_len\n*分割FILE = old/\n"));
  work.write("old/.keep", "");
  work.write("WTERM.TEL", kOldMonth + kThisMonth);
}

// The arguments of a case, after those of every run of its program: a
// yrn run that went on would write a chart and split the old month off, a
// sab_len run would divide the log.
std::vector<std::string> withRun(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all =
      program == "yrn"
          ? std::vector<std::string>{"-C./", "--split=yes", "--chart", "m.svg", "WTERM.TEL"}
          : std::vector<std::string>{"-P940301", "WTERM.TEL", "old/"};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

ProgramResult runWith(const ScratchDir& work, const std::string& program,
                      const std::vector<std::string>& args) {
  ProgramRun run;
  run.program = program;
  run.workDir = work.dir;
  run.clock = "1994-03-20 10:00:00";
  run.args = withRun(program, args);
  return runProgram(run);
}

const std::string kYrnList = "; yrn --help lists every option\n";
const std::string kSabLenList = "; sab_len --help lists every option\n";

}  // namespace

TEST(CommandLineRun, HelpAfterTheConfigurationSearch) {
  // No YRN.CFG anywhere: the search reports it, then the help ends the
  // line once more and follows.
  ProgramRun run;
  run.args = {"-?"};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, kProgress + kNotFound + "\r\n" +
                            screenBytes(sourceFile("tests/fixtures/yrn_help.txt")))
      << readable(result.out);
}

TEST(CommandLineRun, HelpPlacedAfterAPath) {
  ScratchDir work;
  work.write("YRN.CFG", ";\r\n*目標額 = 8000\r\n");
  ProgramRun run;
  run.workDir = work.dir;
  run.args = {"WTERM.TEL", "-h", "-!"};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, kProgress + "\r\n" +
                            screenBytes(sourceFile("tests/fixtures/yrn_help.txt")))
      << readable(result.out);
}

// --help prints its list at once: no progress line, no YRN.CFG searched
// for, no log; wherever it stands, whatever the other arguments.
TEST(CommandLineRun, HelpListAtOnce) {
  const std::string want = screenBytes(sourceFile("tests/fixtures/yrn_long_help.txt"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-M100", "--help", "-?"},
        {"-Cnowhere/", "logs/", "--help"}, {"--chart", "m.svg", "--help"}}) {
    ProgramRun run;
    run.env["YRN_CFG"] = "/nonexistent-yrn-dir/";
    run.args = args;
    const ProgramResult result = runProgram(run);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, want) << readable(result.out);
    EXPECT_EQ(result.err, "");
  }
  // "--help" as the FILE of --chart is a file name.
  ProgramRun chart;
  chart.args = {"-C-", "--chart", "--help", "-!"};
  EXPECT_NE(runProgram(chart).out, want);
}

// The list names every option, every group of keys, every variable and
// every exit code.
TEST(CommandLineRun, HelpListNamesEverything) {
  ProgramRun run;
  run.args = {"--help"};
  const std::string list = runProgram(run).out;
  for (const char* word :
       {"-Mn", "-Bn", "-Dn", "-Tn", "-K -K+ -K-", "-P -P+ -P-", "-L", "-Cpath",
        " -C ", "-C-", "-1", "-2", "-3", "-H -?", "-!", "--json", "--chart FILE",
        "--months", "--days", "--date", "--split=ask|yes|no", "--help", "--version", "*目標額", "*基本料金", "*消費税", "*接続時間",
        "*他課金の合算", "*集計開始日", "*臨時休日", "*入力待ち", "*液晶MODE",
        "*その他の課金", "*表示[ESC使用]", "*表示[異常ﾃﾞｰﾀ]", "*表示[...]",
        "*加入ﾃﾚｼﾞｮｰｽﾞ", "*加入ﾃﾚﾜｲｽﾞ", "*通話可能", "*区域内", "*+160km",
        "*入力ﾌｧｲﾙ", "*Parvox", "*分割FILE", "*分割開始日", "*集計結果",
        "networks", "YRN_CFG", "WTERM", "PARVOX", "ETERM", "CCT", "PATH",
        "YRN_ENCODING", "YRN_AMBIGUOUS_WIDE", "XDG_CONFIG_HOME", "LC_ALL", "LC_CTYPE",
        "LANG", "0 done", "1 today",
        "2 no fee log", "10 the yearly", "11 the chart", "13 a --date",
        "an unknown long option", "Runtime error n"}) {
    EXPECT_NE(list.find(word), std::string::npos) << word;
  }
}

TEST(CommandLineRun, DividerHelpListAtOnce) {
  ScratchDir work;
  work.write("WTERM.TEL", "1993/02/10  10:00\r\n");
  ProgramRun run;
  run.program = "sab_len";
  run.workDir = work.dir;
  run.args = {"-P930301", "WTERM.TEL", "--help"};
  const ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, screenBytes(sourceFile("tests/fixtures/sab_len_long_help.txt")))
      << readable(result.out);
  EXPECT_EQ(work.read("WTERM.TEL"), "1993/02/10  10:00\r\n");  // not divided
  for (const char* word : {"-Pyymmdd", "-Pyyyymmdd", "-E", "-A", "-? -H", "-!", "--help",
                           "TMP", "PATH", "YRN_ENCODING", "YRN_AMBIGUOUS_WIDE", "LC_ALL",
                           "LC_CTYPE", "LANG", "0 done",
                           "1 an output", "2 no such", "12 the log", "13 a cut-off",
                           "33 another divider", "101", "150", "n another"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
}

TEST(CommandLineRun, VersionScreen) {
  ProgramRun run;
  run.args = {"-C-", "-!"};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out,
            kProgress + crlf("\n"
                             "YRN version 1.49d\n"
                             "\n"
                             "This program was made with many many free "
                             "softwares and my little technique.\n"
                             "\n"
                             "I wish to thank all free software programmer.\n"
                             "\n"
                             "                                                 "
                             "        VELKORAN\n"))
      << readable(result.out);
}

TEST(CommandLineRun, NoConfigurationAnywhere) {
  ProgramRun run;
  ProgramResult result = runProgram(run);
  EXPECT_TRUE(startsWith(result.out, kProgress + kNotFound + kPleaseWait))
      << readable(result.out);
}

// A configuration not found: the line on standard output, and on
// standard error every path tried, in order: the place -C or YRN_CFG names
// (as a directory, then as the file), PATH's directories and then the
// current directory (which comes first when nothing is named), and the XDG
// place.
TEST(CommandLineRun, ANotFoundConfigurationNamesThePlacesTried) {
  ScratchDir work;
  const std::string cwd = work.dir + "/";
  const std::string path = YRN_BIN_DIR "/YRN.CFG, /usr/bin/YRN.CFG, /bin/YRN.CFG, ";
  const std::string xdg = cwd + ".config/yrn/YRN.CFG";
  struct Case { std::vector<std::string> args; std::map<std::string, std::string> env;
                std::string places; };
  for (const Case& c : std::initializer_list<Case>{
           {{"-C/nonexistent/"}, {},
            "/nonexistent/YRN.CFG, /nonexistent, " + path + cwd + "YRN.CFG, " + xdg},
           {{}, {{"YRN_CFG", "/nowhere"}},
            "/nowhere/YRN.CFG, /nowhere, " + path + cwd + "YRN.CFG, " + xdg},
           {{}, {}, cwd + "YRN.CFG, " + path + xdg}}) {
    ProgramRun run;
    run.workDir = work.dir;
    run.args = c.args;
    run.args.push_back("-!");
    run.env = c.env;
    const ProgramResult result = runProgram(run);
    EXPECT_TRUE(startsWith(result.out, kProgress + kNotFound)) << readable(result.out);
    EXPECT_EQ(result.err, "yrn: YRN.CFG was not found: tried " + c.places + "\n");
  }
}

TEST(CommandLineRun, YrnCfgUnlessSuppressed) {
  ScratchDir cfg;
  cfg.write("conf/YRN.CFG", ";\r\n*目標額 = 8000\r\n");
  ProgramRun run;
  // Found through the variable: nothing to report.
  run.env["YRN_CFG"] = cfg.path("conf");
  EXPECT_TRUE(startsWith(runProgram(run).out, kProgress + kPleaseWait));

  // The variable names a place without the file.
  run.env["YRN_CFG"] = cfg.path("elsewhere");
  ProgramResult missing = runProgram(run);
  EXPECT_TRUE(startsWith(missing.out, kProgress + kNotFound + kPleaseWait))
      << readable(missing.out);

  // -C- reads no configuration at all, the variable's included; a later -C
  // wins over it.
  for (const char* off : {"-C-", "/c-"}) {
    run.args = {off};
    ProgramResult none = runProgram(run);
    EXPECT_TRUE(startsWith(none.out, kProgress + kPleaseWait))
        << off << "\n" << readable(none.out);
  }
  run.args = {"-C-", "-C" + cfg.path("conf/")};
  EXPECT_TRUE(startsWith(runProgram(run).out, kProgress + kPleaseWait));
}

TEST(CommandLineRun, SlashArgumentsThatNameFilesArePaths) {
  // "/C-" is an option; a path of the file system beginning with "/" is not,
  // so it does not switch the configuration off.
  ProgramRun run;
  run.env["YRN_CFG"] = "/nonexistent-yrn-dir";
  run.args = {"/tmp"};
  ProgramResult result = runProgram(run);
  EXPECT_TRUE(startsWith(result.out, kProgress + kNotFound + kPleaseWait))
      << readable(result.out);
}

TEST(CommandLineRun, LastTheXdgConfigurationDirectory) {
  // HOME is the scratch directory of the run, which holds a fee log too.
  ScratchDir home;
  home.write(".config/yrn/YRN.CFG", ";\r\n*目標額 = 8000\r\n");
  home.write("xdg/yrn/YRN.CFG", ";\r\n*目標額 = 9000\r\n");
  home.write("WTERM.TEL", "1994/03/18  21:00:00  [00:05:30]     40円\r\n");
  struct Case { const char* xdg; const char* config; int budget; };
  for (const Case& c : {Case{nullptr, "-C", 8000}, Case{"", "-C", 8000},
                        Case{"xdg", "-C", 8000},  // relative: no place
                        Case{"XDG", "-Cnowhere", 9000},
                        Case{"XDG", "-C-", 5000}}) {
    ProgramRun run;
    run.workDir = home.dir;
    if (c.xdg != nullptr) {
      run.env["XDG_CONFIG_HOME"] = std::string(c.xdg) == "XDG" ? home.path("xdg") : c.xdg;
    }
    run.args = {c.config, "--json"};
    const ProgramResult r = runProgram(run);
    EXPECT_NE(r.out.find("\"budget\": " + std::to_string(c.budget) + ","), std::string::npos)
        << (c.xdg ? c.xdg : "unset") << " " << c.config << "\n" << r.out;
  }
}

// A long option of no name, spelt with a value it does not take, or
// without its value: one line on standard error, exit code 13, and nothing
// ran: nothing on standard output, no file read into a chart, split or
// divided.
TEST(CommandLineRun, AMistakenLongOptionStopsTheRunBeforeAnything) {
  struct Case { const char* program; std::vector<std::string> args; std::string err; };
  for (const Case& c : std::initializer_list<Case>{
           {"yrn", {"--jsn"}, "yrn: --jsn: no such option" + kYrnList},
           {"yrn", {"--month"}, "yrn: --month: no such option (--months?)" + kYrnList},
           {"yrn", {"--day"}, "yrn: --day: no such option (--days?)" + kYrnList},
           {"yrn", {"--da"}, "yrn: --da: no such option" + kYrnList},  // --days or --date
           {"yrn", {"--HELP"}, "yrn: --HELP: no such option (--help?)" + kYrnList},
           {"yrn", {"--colour"}, "yrn: --colour: no such option" + kYrnList},
           {"yrn", {"--json=1"}, "yrn: --json=1: --json takes no value\n"},
           {"yrn", {"--version=2"}, "yrn: --version=2: --version takes no value\n"},
           {"yrn", {"--chart"}, "yrn: --chart needs a value: --chart FILE\n"},
           {"yrn", {"--chart="}, "yrn: --chart needs a value: --chart FILE\n"},
           {"yrn", {"--date"}, "yrn: --date needs a value: --date YYYY-MM-DD[Thh:mm]\n"},
           {"yrn", {"--date", ""}, "yrn: --date needs a value: --date YYYY-MM-DD[Thh:mm]\n"},
           {"yrn", {"--split"}, "yrn: --split needs a value: --split=ask|yes|no\n"},
           {"yrn", {"--split", "maybe"},
            "yrn: --split maybe: the split is --split=ask, --split=yes or --split=no\n"},
           {"yrn", {"--date", "tomorrow"},
            "yrn: --date tomorrow: not a date and time (YYYY-MM-DD or YYYY-MM-DDThh:mm)\n"},
           // Before --help and --version, and alone: the hint of -X is not said.
           {"yrn", {"--help", "--jsn"}, "yrn: --jsn: no such option" + kYrnList},
           {"yrn", {"-X", "--version", "--jsn"}, "yrn: --jsn: no such option" + kYrnList},
           {"yrn", {"--json", "--jsn"}, "yrn: --jsn: no such option" + kYrnList},
           {"sab_len", {"--pack"}, "sab_len: --pack: no such option" + kSabLenList},
           {"sab_len", {"--Help"}, "sab_len: --Help: no such option (--help?)" + kSabLenList},
           {"sab_len", {"--versions"},
            "sab_len: --versions: no such option (--version?)" + kSabLenList},
           {"sab_len", {"--help=1"}, "sab_len: --help=1: --help takes no value\n"},
           {"sab_len", {"-?", "--E"}, "sab_len: --E: no such option" + kSabLenList}}) {
    ScratchDir work;
    writeMonths(work);
    const std::map<std::string, std::string> before = filesIn(work);
    const ProgramResult r = runWith(work, c.program, c.args);
    const std::string shown = c.program + (" " + ::testing::PrintToString(c.args));
    EXPECT_EQ(r.exitCode, 13) << shown;
    EXPECT_EQ(r.err, c.err) << shown;
    EXPECT_EQ(r.out, "") << shown << "\n" << readable(r.out);
    EXPECT_EQ(filesIn(work), before) << shown;
  }
}

// An option letter of no option, a lone "-" and a number apart from its
// letter are read as they always were, with a line on standard error: the
// run goes on, standard output and the exit code are those of the run
// without the slip (or, for "-M 9000", of -M0 and the path 9000).
TEST(CommandLineRun, ASlipOfALetterIsReadAsEverWithAHint) {
  const std::string apart =
      ": a value follows its letter without a blank (-M9000); this -M has none and 9000 is a "
      "path\n";
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string err;
    std::vector<std::string> same;  // the run of the same output
  };
  for (const Case& c : std::initializer_list<Case>{
           {"yrn", {"-v"}, "yrn: -v: no such option, ignored" + kYrnList, {}},
           {"yrn", {"-Z9", "-K-"}, "yrn: -Z9: no such option, ignored" + kYrnList, {"-K-"}},
           {"yrn", {"--"}, "yrn: --: no such option, ignored" + kYrnList, {}},
           {"yrn", {"-"}, "yrn: -: no option letter, ignored\n", {}},
           {"yrn", {"-M", "9000"}, "yrn: -M 9000" + apart, {"-M0", "9000"}},
           {"yrn", {"-v", "-x"},
            "yrn: -v: no such option, ignored" + kYrnList + "yrn: -x: no such option, ignored" +
                kYrnList,
            {}},
           {"sab_len", {"-X"}, "sab_len: -X: no such option, ignored" + kSabLenList, {}},
           // The later -P, alone, leaves every line in the log; 930301 is a
           // third path, and ignored.
           {"sab_len", {"-P", "930301"},
            "sab_len: -P 930301: a value follows its letter without a blank (-P930301); this -P "
            "has none and 930301 is a path\n",
            {"-P"}}}) {
    ScratchDir work, plain;
    writeMonths(work);
    writeMonths(plain);
    // The path "9000" names an empty log.
    work.write("9000", "");
    plain.write("9000", "");
    const ProgramResult r = runWith(work, c.program, c.args);
    const ProgramResult want = runWith(plain, c.program, c.same);
    const std::string shown = c.program + (" " + ::testing::PrintToString(c.args));
    EXPECT_EQ(r.err, c.err) << shown;
    EXPECT_EQ(want.err, "") << shown;
    EXPECT_EQ(r.exitCode, want.exitCode) << shown;
    EXPECT_EQ(r.out, want.out) << shown << "\n" << readable(r.out);
    EXPECT_EQ(filesIn(work), filesIn(plain)) << shown;
  }
}

// A long option takes its value after "=" or as the next argument alike.
TEST(CommandLineRun, ALongOptionsValueAfterEqualsOrNext) {
  ScratchDir spaced, joined;
  writeMonths(spaced);
  writeMonths(joined);
  const ProgramResult a =
      runWith(spaced, "yrn", {"--split", "yes", "--chart", "c.svg", "--date", "1994-03-21"});
  const ProgramResult b =
      runWith(joined, "yrn", {"--split=yes", "--chart=c.svg", "--date=1994-03-21"});
  EXPECT_EQ(a.exitCode, 0);
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(b.err, "");
  EXPECT_EQ(b.out, a.out) << readable(b.out);
  EXPECT_EQ(b.exitCode, a.exitCode);
  // The old month was split off, and the chart written, by both.
  EXPECT_EQ(spaced.read("old/WTERM.002"), kOldMonth);
  EXPECT_EQ(spaced.read("WTERM.TEL"), kThisMonth);
  ASSERT_TRUE(spaced.exists("c.svg"));
  EXPECT_EQ(filesIn(joined), filesIn(spaced));
}

// --version: the program and its version in one line and nothing else,
// whatever stands beside it; nothing is read, nothing divided.
TEST(CommandLineRun, VersionIsOneLine) {
  struct Case { const char* program; std::vector<std::string> args; const char* out; };
  for (const Case& c : std::initializer_list<Case>{
           {"yrn", {"--version"}, "yrn 1.49d\r\n"},
           {"yrn", {"-M100", "-?", "logs/", "--version"}, "yrn 1.49d\r\n"},
           {"yrn", {"--version", "-!", "--months"}, "yrn 1.49d\r\n"},
           {"yrn", {"--chart", "--version", "--version"}, "yrn 1.49d\r\n"},
           {"sab_len", {"--version"}, "sab_len 1.08\r\n"},
           {"sab_len", {"-P930301", "WTERM.TEL", "--version", "-!"}, "sab_len 1.08\r\n"}}) {
    ScratchDir work;
    work.write("WTERM.TEL", kOldMonth);
    ProgramRun run;
    run.program = c.program;
    run.workDir = work.dir;
    run.env["YRN_CFG"] = "/nonexistent-yrn-dir/";
    run.args = c.args;
    const ProgramResult r = runProgram(run);
    const std::string shown = c.program + (" " + ::testing::PrintToString(c.args));
    EXPECT_EQ(r.exitCode, 0) << shown;
    EXPECT_EQ(r.out, c.out) << shown << "\n" << readable(r.out);
    EXPECT_EQ(r.err, "") << shown;
    EXPECT_EQ(work.read("WTERM.TEL"), kOldMonth) << shown;
  }
  // "--version" as the FILE of --chart is a file name.
  ProgramRun chart;
  chart.args = {"-C-", "--chart", "--version", "-!"};
  EXPECT_NE(runProgram(chart).out.find("VELKORAN"), std::string::npos);
}

// --months and --days: the table alone, without "Now counting..." and
// " please wait a moment..."; the screen keeps them.
TEST(CommandLineRun, TheTablesWithoutTheProgressLines) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--months"}, {"--days"}, {"--months", "--days"}, {}}) {
    ScratchDir work;
    work.write("YRN.CFG", crlf("*目標額 = 8000\n"));
    work.write("WTERM.TEL", kThisMonth);
    ProgramRun run;
    run.workDir = work.dir;
    run.args = {"-C./", "WTERM.TEL"};
    run.args.insert(run.args.end(), args.begin(), args.end());
    const ProgramResult r = runProgram(run);
    const std::string shown = ::testing::PrintToString(args);
    EXPECT_EQ(r.exitCode, 0) << shown;
    EXPECT_EQ(r.err, "") << shown;
    if (args.empty()) {
      EXPECT_TRUE(startsWith(r.out, kProgress + kPleaseWait)) << readable(r.out);
      continue;
    }
    EXPECT_EQ(r.out.find("Now counting..."), std::string::npos) << shown;
    EXPECT_EQ(r.out.find("please wait"), std::string::npos) << shown;
    // The table's own first line, empty, and its title's box.
    EXPECT_TRUE(startsWith(r.out, "\r\n\xdb")) << shown << "\n" << readable(r.out);
  }
}
