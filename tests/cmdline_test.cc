// Whole runs of the fee monitor's command line: the help and version
// screens, and which YRN.CFG a run reads.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

const std::string kProgress = "\r\nNow counting...";
const std::string kNotFound =
    "\r\n《 YRN.CFG が存在しません. 指定ﾃﾞｨﾚｸﾄﾘを確認して下さい 》\r\n\r\n";
const std::string kPleaseWait = " please wait a moment...\r\n";

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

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
        "Runtime error n"}) {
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
                           "1 an output", "2 no such", "101", "150", "n another"}) {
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
