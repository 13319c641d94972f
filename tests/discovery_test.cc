// Whole runs of the fee monitor finding its fee logs: named paths, the
// current directory, the terminal programs' variables and PATH, the -3
// listing and the not-found report; and how the accounting pass ends a run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace {

const char* const kSystemPath = ":/usr/bin:/bin";
const char* const kProgress = " please wait a moment...\r\n";

// A WTERM.TEL line of a three-minute call, with its line end.
std::string wtermRecord(int y, int mo, int d, int hour, int charge,
                        const std::string& name = "PC-VAN") {
  return wtermLine(y, mo, d, hour, charge, name) + "\r\n";
}

// An ACCESS.LOG line of a three-minute call, which carries no charge.
std::string accessLine(int y, int mo, int d, int hour) {
  std::string date = two(y % 100) + "-" + two(mo) + "-" + two(d);
  std::string line;
  place(line, 1, "NIFTY");
  place(line, 23, date + " " + two(hour) + ":00:00");
  place(line, 42, date + " " + two(hour) + ":03:00");
  place(line, 61, "00:03:00");
  return line + "\r\n";
}

// Everything the run printed after the progress line.
std::string afterProgress(const ProgramResult& result) {
  size_t at = result.out.find(kProgress);
  if (at == std::string::npos) return "(no progress line) " + result.out;
  return result.out.substr(at + std::string(kProgress).size());
}

// The "計測 FILE : " lines of a -3 run, in order.
std::vector<std::string> listedFiles(const ProgramResult& result) {
  std::vector<std::string> files;
  const std::string mark = "計測 FILE : ";
  const std::string& out = result.out;
  for (size_t at = out.find(mark); at != std::string::npos;
       at = out.find(mark, at)) {
    at += mark.size();
    files.push_back(out.substr(at, out.find("\r\n", at) - at));
  }
  return files;
}

std::string reportBody(const std::string& configShown,
                       const std::vector<std::string>& failedPaths) {
  std::string text =
      "\r\n"
      "   コマンドラインで料金FILEのあるﾃﾞｨﾚｸﾄﾘ名の設定を行うか YRN.CFG で読み込む\r\n"
      "   料金FILEの指定を行ってください。\r\n"
      "\r\n"
      "   また自動で YRN.CFG を読み込ませている場合、意図しない YRN.CFG が読み込ま\r\n"
      "   れている場合があります、確認してください。\r\n"
      "\r\n"
      "   例： A>YRN B:\\WTERM\\WTERM.TEL\r\n"
      "\r\n"
      "読み出したCFG ：" + configShown + "\r\n";
  for (const std::string& path : failedPaths) {
    text += "指定されたpath：" + path + "\r\n";
  }
  text +=
      "\r\n"
      "\r\n"
      "なお機能の説明については、YRN -? として起動してください。\r\n"
      "\r\n"
      "　　　　　　　　　　　　　　　　　　　　　　　　　　ＹＲＮ v1.49d system.\r\n";
  return text;
}

class Discovery : public ::testing::Test {
 protected:
  Discovery() {
    work.write("cwd/.keep", "");
    run.workDir = work.path("cwd");
    // The scratch tree and the system's programs along PATH; no fee log
    // lies in those.
    run.env["PATH"] = work.path("bin") + kSystemPath;
    work.write("bin/.keep", "");
    run.args = {"-C-", "-3"};
  }
  void log(const std::string& relative) {
    work.write(relative, wtermRecord(1994, 3, 10, 10, 40));
  }
  ScratchDir work;
  ProgramRun run;
};

// Nothing found: the report on standard output, every place
// searched and what it lacked on standard error, and exit code 2.
TEST_F(Discovery, NothingFoundGivesTheFirstReport) {
  run.args = {"-C-"};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(afterProgress(result),
            "\r\n▼ 環境変数 WTERM PARVOX ETERM CCT PATH の検索を行いましたが、料金FILEが見付\r\n"
            "   かりませんでした。\r\n" +
                reportBody("〈使用しませんでした〉", {}))
      << readable(result.out);
  const std::string cwd = work.path("cwd/");
  EXPECT_EQ(result.err,
            "yrn: the current directory holds no fee log: no " + cwd + "WTERM.TEL ... " + cwd +
                "PHONE.TXT\n"
                "yrn: WTERM is not set\n"
                "yrn: PARVOX is not set\n"
                "yrn: ETERM is not set\n"
                "yrn: CCT is not set\n"
                "yrn: PATH: no fee log (WTERM.TEL ... PHONE.TXT) in " +
                work.path("bin/") + ", /usr/bin/, /bin/ nor the current directory\n");
}

// Each variable that is set says what was looked for behind its value: the
// names behind WTERM without its program's 11 bytes, behind PARVOX as it is
// written (a value without a final / joins the names to its last part),
// ET.REC beside ETERM's program, ACCESS.LOG behind each element of CCT.
TEST_F(Discovery, NothingFoundSaysWhatEachVariableLedTo) {
  run.args = {"-C-"};
  struct Case { std::string name, value, why; };
  const std::string w = work.path("w/");
  for (const Case& c : std::initializer_list<Case>{
           {"WTERM", w + "WTERM.EXE  ",
            "no " + w + "WTERM.TEL ... " + w + "PHONE.TXT"},
           {"WTERM", "WTERM.EXE", "shorter than the 11 bytes of the program's name cut off it"},
           {"PARVOX", w, "no " + w + "PARVOX.TEL ... " + w + "PHONE.TXT"},
           {"PARVOX", work.path("w"),
            "no " + work.path("w") + "PARVOX.TEL ... " + work.path("w") +
                "PHONE.TXT (a directory must end with /)"},
           {"ETERM", w + "ETERM.EXE", "no " + w + "ET.REC"},
           {"CCT", w + ";" + w + "x/", "no " + w + "ACCESS.LOG, " + w + "x/ACCESS.LOG"}}) {
    run.env = {{c.name, c.value}, {"PATH", work.path("bin") + kSystemPath}};
    const ProgramResult result = runProgram(run);
    EXPECT_EQ(result.exitCode, 2);
    const std::string line = "yrn: " + c.name + "=" + c.value + ": " + c.why + "\n";
    EXPECT_NE(result.err.find(line), std::string::npos) << line << "\n" << result.err;
    EXPECT_EQ(result.err.find("yrn: " + c.name + " is not set"), std::string::npos);
  }
}

TEST_F(Discovery, NamedPathsThatFailAreListedInTheSecondReport) {
  work.write("empty/README", "not a log\n");
  work.write("YRN.CFG", "");
  const std::string config = work.path("YRN.CFG");
  run.args = {"-C" + config, work.path("none/WTERM.TEL"), work.path("empty"),
              work.path("gone/"), work.path("empty/README/WTERM.TEL")};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(afterProgress(result),
            "\r\n▼ 料金FILEの検索を行いましたが見付かりませんでした。\r\n" +
                reportBody(config, {work.path("none/WTERM.TEL"), work.path("empty"),
                                    work.path("gone/"), work.path("empty/README/WTERM.TEL")}))
      << readable(result.out);
  const std::string empty = work.path("empty/");
  EXPECT_EQ(result.err,
            "yrn: " + work.path("none/WTERM.TEL") + " was not read: no such file\n"
            "yrn: " + work.path("empty") + " holds no fee log: no " + empty + "WTERM.TEL ... " +
                empty + "PHONE.TXT (in any case)\n"
            "yrn: " + work.path("gone/") + " was not searched: no such directory\n"
            "yrn: " + work.path("empty/README/WTERM.TEL") +
                " was not read: a part of its path is no directory\n");
}

// A named log that is not there while others are read: a line on standard
// error says so, and the run is the usual one.
TEST_F(Discovery, AMissingNamedLogBesideOthersIsSaid) {
  log("logs/WTERM.TEL");
  run.args = {"-C-", "-3", work.path("logs/"), work.path("logs/KT.TEL")};
  const ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(listedFiles(result), (std::vector<std::string>{work.path("logs/WTERM.TEL")}));
  EXPECT_EQ(result.err, "yrn: " + work.path("logs/KT.TEL") + " was not read: no such file\n");
  // Found by the search, with nothing named: nothing to say.
  run.args = {"-C-"};
  run.env["WTERM"] = work.path("logs/") + "WTERM.EXE  ";
  EXPECT_EQ(runProgram(run).err, "");
}

// A FIFO or a device is never waited on or read: the screen is the one of
// a missing file, and standard error says what was there.
TEST_F(Discovery, FilesThatAreNoRegularFilesAreNamedOnStandardError) {
  work.write("fifo/.keep", "");
  ASSERT_EQ(mkfifo(work.path("fifo/YRN.CFG").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(work.path("fifo/WTERM.TEL").c_str(), 0600), 0);
  const std::string dir = work.path("fifo/");
  run.args = {"-C" + dir, dir, "/dev/zero"};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(afterProgress(result), "\r\n▼ 料金FILEの検索を行いましたが見付かりませんでした。\r\n" +
                                       reportBody(work.path("fifo"), {dir, "/dev/zero"}))
      << readable(result.out);
  const std::string note = " is no regular file (a device, a FIFO or the like): not read\n";
  const std::string home = work.path("cwd/");
  EXPECT_EQ(result.err, "yrn: " + dir + "YRN.CFG" + note + "yrn: YRN.CFG was not found: tried " +
                            dir + "YRN.CFG, " + work.path("fifo") + ", " + work.path("bin/") +
                            "YRN.CFG, /usr/bin/YRN.CFG, /bin/YRN.CFG, " + home + "YRN.CFG, " +
                            home + ".config/yrn/YRN.CFG\n" + "yrn: " + dir + "WTERM.TEL" + note +
                            "yrn: /dev/zero" + note);
}

TEST_F(Discovery, NamedDirectoryGivesItsLogsInTableOrder) {
  log("logs/KT.TEL");
  log("logs/WTERM.TEL");
  for (const std::string& named : {work.path("logs/"), work.path("logs")}) {
    run.args = {"-C-", "-3", named};
    ProgramResult result = runProgram(run);
    EXPECT_EQ(listedFiles(result),
              (std::vector<std::string>{work.path("logs/WTERM.TEL"),
                                        work.path("logs/KT.TEL")}))
        << named << "\n" << readable(result.out);
  }
}

TEST_F(Discovery, NamedLogsKeepTheirOrderAndRepeat) {
  log("a/WTERM.TEL");
  log("b/phone.txt");
  run.args = {"-C-", "-3", work.path("missing.tel"), work.path("b/"),
              work.path("a/WTERM.TEL"), work.path("a/")};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(listedFiles(result),
            (std::vector<std::string>{work.path("b/phone.txt"),
                                      work.path("a/WTERM.TEL"),
                                      work.path("a/WTERM.TEL")}))
      << readable(result.out);
  EXPECT_EQ(result.out.find("missing.tel"), std::string::npos);
}

TEST_F(Discovery, ConfiguredInputFilesAreSearchedLikeArguments) {
  log("logs/MOBAR.TEL");
  work.write("YRN.CFG", "*入力ﾌｧｲﾙ = " + work.path("logs/") + "\r\n");
  run.args = {"-C" + work.path("YRN.CFG"), "-3"};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(listedFiles(result),
            std::vector<std::string>{work.path("logs/MOBAR.TEL")})
      << readable(result.out);
}

// The variables of the terminal programs reach the default search; the
// order of its steps is the search's own test.
TEST_F(Discovery, DefaultSearchReadsTheTerminalProgramsVariables) {
  log("w/KT.TEL");
  log("p/WTERM.TEL");
  log("p/PARVOX.TEL");
  log("e/ET.REC");
  log("c/ACCESS.LOG");
  log("path1/KTX.LOG");
  log("path2/mobar.tel");
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"wterm", {{"WTERM", work.path("w/WTERM.EXE x")}}, work.path("w/KT.TEL")},
           {"parvox", {{"PARVOX", work.path("p/")}}, work.path("p/PARVOX.TEL")},
           {"eterm", {{"ETERM", work.path("e/ETERM.EXE")}}, work.path("e/ET.REC")},
           {"cct", {{"CCT", work.path("c/")}}, work.path("c/ACCESS.LOG")},
           {"path", {{"PATH", work.path("path1") + ":" + work.path("path2") + kSystemPath}},
            work.path("path2/mobar.tel")},
       }) {
    ProgramRun each = run;
    for (const auto& [name, value] : c.env) each.env[name] = value;
    ProgramResult result = runProgram(each);
    EXPECT_EQ(listedFiles(result), std::vector<std::string>{c.want})
        << c.what << "\n" << readable(result.out);
  }
}

TEST_F(Discovery, CurrentDirectoryComesFirst) {
  log("cwd/Et.Rec");
  log("w/WTERM.TEL");
  run.env["WTERM"] = work.path("w/WTERM.EXE x");
  ProgramResult result = runProgram(run);
  EXPECT_EQ(listedFiles(result), std::vector<std::string>{"Et.Rec"})
      << readable(result.out);
}

TEST_F(Discovery, AccessLogWithoutNetworksEndsTheRun) {
  work.write("cwd/ACCESS.LOG", accessLine(1994, 3, 10, 10) + accessLine(1994, 3, 11, 10));
  run.args = {"-C-"};
  ProgramResult result = runProgram(run);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(afterProgress(result),
            "\r\n"
            "ACCESS.LOG 形式のデータを読み込みましたが YRN.CFG が登録されていないので\r\n"
            "計測が出来ません。\r\n"
            "\r\n"
            "-C オプションによる YRN.CFG の指定をお願いします。\r\n"
            "　　　　　　　　　　　　　　　　　　　　　　　　　　ＹＲＮ v1.49d system.\r\n")
      << readable(result.out);
}

TEST_F(Discovery, ExitCodeTellsWhetherTodaysLimitIsExceeded) {
  // 20 March with start day 1: 12 days with today, so a budget of 1200
  // allows 100 yen today; 98 yen with tax are 100, 99 yen are 101.
  struct Case {
    int todayCharge;
    int want;
  };
  for (const Case& c : std::initializer_list<Case>{{98, 0}, {99, 1}}) {
    work.write("cwd/WTERM.TEL", wtermRecord(1994, 3, 20, 10, c.todayCharge));
    run.args = {"-C-", "-M1200"};
    ProgramResult result = runProgram(run);
    EXPECT_EQ(result.exitCode, c.want) << c.todayCharge << readable(result.out);
  }
}

TEST_F(Discovery, TeleJozuCallsAreListed) {
  work.write("cwd/WTERM.TEL", wtermRecord(1994, 3, 19, 10, 40, "NIFTY-SERVE") +
                                  wtermRecord(1994, 3, 18, 23, 80, "NIFTY-SERVE") +
                                  wtermRecord(1994, 3, 18, 10, 80, "NIFTY-SERVE"));
  run.args = {"-C-", "-2"};
  ProgramResult result = runProgram(run);
  const std::string listing =
      "ﾃﾚｼﾞｮｰｽﾞ使用[   1]:[         NIFTY-SERVE 週末使用(1994/ 3/19)]\r\n"
      "ﾃﾚｼﾞｮｰｽﾞ使用[   2]:[         NIFTY-SERVE 23時より(1994/ 3/18)]\r\n";
  EXPECT_EQ(afterProgress(result).rfind(listing, 0), 0u) << readable(result.out);
}

}  // namespace
