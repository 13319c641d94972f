// Whole runs of the offer to split old months off a fee log: the question,
// the monthly report, the real sab_len on PATH and the screen afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/planted_names.h"
#include "tests/support/program_runner.h"
#include "tests/support/screen_text.h"

namespace {

// One WTERM.TEL call line: date yyyy/mm/dd, start hh:mm:ss, duration
// hh:mm:ss, the charge in yen and the name called.
std::string call(const std::string& date, const std::string& start,
                 const std::string& duration, int yen, const std::string& name) {
  std::string charge = std::to_string(yen);
  charge.insert(0, 7 - charge.size(), ' ');
  return date + "  " + start + "  [" + duration + "]" + charge + "円  03-3486-7180    " +
         name + "\r\n";
}

const std::string kFeb10 = call("1993/02/10", "10:00:00", "00:03:00", 20, "PC-VAN");
const std::string kFeb20 = call("1993/02/20", "23:30:00", "00:10:00", 40, "PC-VAN");
const std::string kMar01 = call("1993/03/01", "10:00:00", "00:03:00", 30, "PC-VAN");
const std::string kMar05 = call("1993/03/05", "22:30:00", "00:03:00", 50, "PC-VAN");

const std::string kQuestion = "料金FILEを分割しますか？([Y]es/[N]o/[Q]uit) : ";

struct MonitorDir {
  ScratchDir dir;
  ProgramResult run(const std::string& keys, const std::string& clock = "1993-03-05 10:00:00",
                    std::vector<std::string> logs = {},
                    const std::map<std::string, std::string>& env = {}) const {
    ProgramRun r;
    r.workDir = dir.path();
    r.clock = clock;
    r.keys = keys;
    r.args = {"-CYRN.CFG"};
    r.args.insert(r.args.end(), logs.begin(), logs.end());
    r.env = env;
    return runProgram(r);
  }
};

// Line 3 of every report in the file: the day it was written and the period.
std::vector<std::string> reportedPeriods(const std::string& reports) {
  std::vector<std::string> periods;
  const std::string mark = "   Presented by VELKORAN  [";
  for (size_t at = reports.find(mark); at != std::string::npos; at = reports.find(mark, at)) {
    at += mark.size();
    periods.push_back(reports.substr(at, reports.find("\r\n", at) - at));
  }
  return periods;
}

}  // namespace

TEST(SplitRun, YesWritesTheReportSplitsTheLogAndCountsOnce) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  m.dir.write("rep/.keep", "");
  m.dir.write("WTERM.TEL", kFeb10 + kFeb20 + kMar01 + kMar05);
  const ProgramResult r = m.run("y");
  ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;

  EXPECT_NE(r.out.find(crlf("\n■『WTERM.TEL』料金FILE中に以下の data が発見されました。\n\n") +
                       kFeb10 + "\r\n" + kQuestion + "Yes!\r\n"),
            std::string::npos)
      << readable(r.out);
  EXPECT_NE(r.out.find(crlf("□ 集計結果を [rep/] へ出力中です...\n\n"
                            "□ 料金fileの分割中です...\n")),
            std::string::npos);
  EXPECT_NE(r.out.find(crlf("\n□ 料金FILEを分割しました････\n"
                            " exec : sab_len -P930301 WTERM.TEL \n\n")),
            std::string::npos)
      << readable(r.out);
  EXPECT_EQ(count(r.out, kQuestion), 1u);

  EXPECT_EQ(m.dir.read("WTERM.TEL"), kMar01 + kMar05);
  EXPECT_EQ(m.dir.read("WTERM.002"), kFeb10 + kFeb20);

  const std::string report = m.dir.read("rep/YRN_1993.LOG");
  EXPECT_EQ(count(report, "\r\n"), 30u);
  EXPECT_NE(report.find("[1993年 3月 5日]  1993年 2月 1日～1993年 2月28日\r\n"), std::string::npos);
  EXPECT_NE(report.find("  全アクセス 回 数 :           ２回"), std::string::npos) << readable(report);
  EXPECT_NE(report.find("　深夜割引の利用率 :   １回 [     40 円] 全体の[ 67%]"), std::string::npos);

  // The screen is that of the shortened log alone: nothing counted twice.
  MonitorDir plain;
  plain.dir.write("YRN.CFG", crlf("*集計結果 = rep\n"));
  plain.dir.write("WTERM.TEL", kMar01 + kMar05);
  const ProgramResult p = plain.run("");
  EXPECT_FALSE(screenOf(p.out).empty());
  EXPECT_EQ(screenOf(r.out), screenOf(p.out)) << readable(r.out);
}

TEST(SplitRun, NetworkSumsAfterTheReportStartFromTheBaseFee) {
  // Logs are read in turn: an unreadable line and two calls are counted
  // before the second log's old call triggers the report, and again when
  // the pass starts over.
  const std::string networks =
      "ASCII-NET 1800 2400 2400 0 0 1800A 0 0 0\n"
      "TTNET 1800 2400 2400 1200 1200 1200T 0 0 0\n";
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n" + networks));
  m.dir.write("rep/.keep", "");
  m.dir.write("a/WTERM.TEL", "garbage line\r\n" +
                                 call("1993/03/01", "10:00:00", "00:10:00", 30, "ASCII-NET") +
                                 call("1993/03/02", "20:00:00", "00:05:00", 20, "TTNET"));
  m.dir.write("b/WTERM.TEL", call("1993/03/03", "10:00:00", "00:03:00", 10, "ASCII-NET") +
                                 call("1993/02/10", "10:00:00", "00:03:00", 10, "ASCII-NET") +
                                 call("1993/02/11", "20:00:00", "00:06:00", 20, "TTNET"));
  const ProgramResult r = m.run("y", "1993-03-05 10:00:00", {"a/WTERM.TEL", "b/WTERM.TEL"});
  ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
  EXPECT_NE(r.out.find(" exec : sab_len -P930301 b/WTERM.TEL b/\r\n"), std::string::npos)
      << readable(r.out);
  EXPECT_TRUE(m.dir.exists("b/WTERM.002"));

  const std::string report = m.dir.read("rep/YRN_1993.LOG");
  EXPECT_NE(report.find(" ASCII-NET の利用率:   １回 [   2000 円]"), std::string::npos)
      << readable(report);
  EXPECT_NE(report.find("利用時間[     3:00 ]"), std::string::npos);
  EXPECT_NE(report.find("ＴＴＮｅｔ の利用率:   １回"), std::string::npos);
  EXPECT_NE(report.find("利用時間[     6:00 ]"), std::string::npos);

  MonitorDir plain;
  plain.dir.write("YRN.CFG", crlf("*集計結果 = rep\n" + networks));
  plain.dir.write("a/WTERM.TEL", m.dir.read("a/WTERM.TEL"));
  plain.dir.write("b/WTERM.TEL", m.dir.read("b/WTERM.TEL"));
  const ProgramResult p = plain.run("", "1993-03-05 10:00:00", {"a/WTERM.TEL", "b/WTERM.TEL"});
  EXPECT_NE(screenOf(p.out).find("ASCII-NET"), std::string::npos) << readable(p.out);
  EXPECT_NE(screenOf(p.out).find("判読不能データが     1個"), std::string::npos);
  EXPECT_EQ(screenOf(r.out), screenOf(p.out)) << readable(r.out) << readable(p.out);
}

TEST(SplitRun, NoAsksOnceAndChangesNothing) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  m.dir.write("rep/.keep", "");
  const std::string log = kFeb10 + kFeb20 + kMar01 + kMar05;
  m.dir.write("WTERM.TEL", log);
  const ProgramResult r = m.run("n");
  ASSERT_EQ(r.exitCode, 0) << readable(r.out);
  EXPECT_EQ(count(r.out, kQuestion + "No!\r\n"), 1u) << readable(r.out);
  EXPECT_EQ(r.out.find("□ 料金fileの分割中です..."), std::string::npos);
  EXPECT_EQ(m.dir.read("WTERM.TEL"), log);
  EXPECT_FALSE(m.dir.exists("WTERM.002"));
  EXPECT_FALSE(m.dir.exists("rep/YRN_1993.LOG"));
  EXPECT_NE(screenOf(r.out).find("全アクセス 回 数 :           ２回"), std::string::npos)
      << readable(r.out);
}

TEST(SplitRun, EndOfInputAnswersNo) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n"));
  m.dir.write("WTERM.TEL", kFeb10 + kMar01);
  const ProgramResult r = m.run("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find(kQuestion + "No!\r\n"), std::string::npos) << readable(r.out);
  EXPECT_FALSE(screenOf(r.out).empty());
}

TEST(SplitRun, QuitEndsWithoutScreen) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  m.dir.write("rep/.keep", "");
  const std::string log = kFeb10 + kMar01;
  m.dir.write("WTERM.TEL", log);
  const ProgramResult r = m.run("xq");
  EXPECT_EQ(r.exitCode, 0);
  const std::string tail = kQuestion + "処理を中断します。\r\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << readable(r.out);
  EXPECT_TRUE(screenOf(r.out).empty());
  EXPECT_EQ(m.dir.read("WTERM.TEL"), log);
  EXPECT_FALSE(m.dir.exists("rep/YRN_1993.LOG"));
}

TEST(SplitRun, FailingDividerIsReportedAndNotOfferedAgain) {
  // The line on standard error that a failed start adds; the run's
  // directory stands for "@".
  struct Case {
    const char* config; const char* exec; const char* erlev; const char* dosEr;
    std::string err;
  };
  for (const Case& c : {
           // The divider's output directory does not exist: it says so itself,
           // and names the split file on standard error.
           Case{"*Parvox = sab_len\n*分割FILE = missing\n",
                " exec : sab_len -P930301 a/WTERM.TEL missing/", " Erlev: 150", " DosEr: 0",
                "sab_len: missing/WTERM.002 was not written: its directory does not exist "
                "(DosEr 2)\n"},
           Case{"*Parvox = no_such_divider -A\n",
                " exec : no_such_divider -A -P930301 a/WTERM.TEL a/", " Erlev: 0", " DosEr: 2",
                "yrn: the divider program no_such_divider (*Parvox) was not found (DosEr 2): "
                "not in " YRN_BIN_DIR "/, /usr/bin/, /bin/ (PATH); a name without \"/\" is "
                "never run from the current directory\n"},
           Case{"*Parvox = ./not_a_program\n",
                " exec : ./not_a_program -P930301 a/WTERM.TEL a/", " Erlev: 0", " DosEr: 5",
                "yrn: the divider program ./not_a_program (*Parvox) cannot be run (DosEr 5): "
                "it is no executable file\n"},
       }) {
    MonitorDir m;
    m.dir.write("YRN.CFG", crlf(c.config));
    m.dir.write("not_a_program", "#!/bin/sh\n");  // and not executable
    m.dir.write("a/WTERM.TEL", kFeb10 + kMar01);
    m.dir.write("b/WTERM.TEL", kFeb20 + kMar05);
    const ProgramResult r = m.run("y", "1993-03-05 10:00:00", {"a/WTERM.TEL", "b/WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find(crlf(std::string("\n分割プログラムによる電話料金FILEの分割が出来なかったので、分割は行いません。\n") +
                              c.exec + "\n" + c.erlev + "\n" + c.dosEr + "\n\n")),
              std::string::npos)
        << readable(r.out);
    EXPECT_EQ(count(r.out, kQuestion), 1u) << readable(r.out);
    std::string err = c.err;
    if (const size_t at = err.find('@'); at != std::string::npos) err.replace(at, 1, m.dir.dir);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(m.dir.read("a/WTERM.TEL"), kFeb10 + kMar01);
    EXPECT_EQ(m.dir.read("b/WTERM.TEL"), kFeb20 + kMar05);
    EXPECT_NE(screenOf(r.out).find("全アクセス 回 数 :           ２回"), std::string::npos)
        << readable(r.out);
  }
}

// A divider named without "/" is looked for in PATH's absolute directories
// only: a program of that name in the directory the run stands in, which
// anyone who can write there may have put, is never run. Named with "/",
// it is run as written.
TEST(SplitRun, ABareDividerNameIsNeverRunFromTheCurrentDirectory) {
  struct Case { const char* divider; std::string path; bool runs; };
  for (const Case& c : {
           Case{"planted", YRN_BIN_DIR ":/usr/bin:/bin", false},
           Case{"planted", ".::" YRN_BIN_DIR ":bin", false},
           Case{"./planted", YRN_BIN_DIR ":/usr/bin:/bin", true},
       }) {
    SCOPED_TRACE(std::string(c.divider) + " PATH=" + c.path);
    MonitorDir m;
    m.dir.write("YRN.CFG", crlf(std::string("*Parvox = ") + c.divider + "\n"));
    const std::string planted = m.dir.write("planted", "#!/bin/sh\ntouch \"$0.ran\"\n");
    ASSERT_EQ(chmod(planted.c_str(), 0755), 0);
    const std::string log = kFeb10 + kMar01;
    m.dir.write("WTERM.TEL", log);
    const ProgramResult r = m.run("y", "1993-03-05 10:00:00", {}, {{"PATH", c.path}});
    EXPECT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
    EXPECT_EQ(m.dir.exists("planted.ran"), c.runs);
    EXPECT_EQ(r.out.find(" DosEr: 2\r\n") != std::string::npos, !c.runs) << readable(r.out);
    if (!c.runs) {
      EXPECT_NE(r.err.find("yrn: the divider program planted (*Parvox) was not found (DosEr 2)"),
                std::string::npos) << r.err;
    }
    EXPECT_EQ(m.dir.read("WTERM.TEL"), log);
  }
}

TEST(SplitRun, MissingReportDirectoryEndsWithCode10AndSplitsNothing) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = nowhere\n"));
  const std::string log = kFeb10 + kMar01;
  m.dir.write("WTERM.TEL", log);
  const ProgramResult r = m.run("y");
  EXPECT_EQ(r.exitCode, 10);
  const std::string failure = crlf(
      "\n × YRN 月間集計報告が出力出来ません。 ×\n\n"
      " 出力先の確認をお願い致します。\n\n"
      " 指定出力先 :nowhere/\n\n"
      "                                ＹＲＮ v1.49d system.\n\n");
  ASSERT_GE(r.out.size(), failure.size());
  EXPECT_EQ(r.out.substr(r.out.size() - failure.size()), failure) << readable(r.out);
  EXPECT_EQ(r.err, "yrn: the report file nowhere/YRN_1993.LOG was not written: its directory "
                   "does not exist (DosEr 2)\n");
  EXPECT_EQ(m.dir.read("WTERM.TEL"), log);
  EXPECT_FALSE(m.dir.exists("WTERM.002"));
  EXPECT_FALSE(m.dir.exists("nowhere"));
}

// The report directory is shared (sticky, as /tmp is) and another user
// has put something at the report file's name: whatever it is, nothing is
// written through it or into it, the run ends with the failure report and
// exit code 10 before anything is split, and a line on standard error
// says why.
TEST(SplitRun, APlantedReportFileIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "plants files of another user";
  for (const Planted kind : kEveryPlanted) {
    SCOPED_TRACE(plantedWhy(kind));
    MonitorDir m;
    m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
    m.dir.write("rep/.keep", "");
    ASSERT_EQ(chmod(m.dir.path("rep").c_str(), 01777), 0);
    m.dir.write("victim", "victim\r\n");
    const std::string report = m.dir.path("rep/YRN_1993.LOG");
    ASSERT_TRUE(plantAt(report, kind, m.dir.path("victim")));
    const std::string log = kFeb10 + kMar01;
    m.dir.write("WTERM.TEL", log);
    const ProgramResult r = m.run("y");
    EXPECT_EQ(r.exitCode, 10) << readable(r.out);
    EXPECT_NE(r.out.find(crlf("\n × YRN 月間集計報告が出力出来ません。 ×\n")), std::string::npos)
        << readable(r.out);
    EXPECT_EQ(r.err, "yrn: the report file rep/YRN_1993.LOG was not written: " +
                         plantedWhy(kind) + "\n");
    EXPECT_TRUE(stillPlanted(report, kind));
    EXPECT_EQ(m.dir.read("victim"), "victim\r\n");
    EXPECT_EQ(m.dir.read("WTERM.TEL"), log);
    EXPECT_FALSE(m.dir.exists("WTERM.002"));
  }
}

TEST(SplitRun, ReportsOfOneYearShareAFileAndJanuaryStartsTheNext) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  m.dir.write("rep/.keep", "");
  m.dir.write("WTERM.TEL", kFeb10 + kMar01);
  ProgramResult r = m.run("y", "1993-03-05 10:00:00");
  ASSERT_EQ(r.exitCode, 0) << readable(r.out);
  const std::string february = m.dir.read("rep/YRN_1993.LOG");
  ASSERT_EQ(count(february, "\r\n"), 30u);

  // An editor of DOS days left an end-of-file mark behind the text.
  m.dir.write("rep/YRN_1993.LOG", february + "\x1A");
  m.dir.write("WTERM.TEL", kMar01 + call("1993/04/02", "10:00:00", "00:03:00", 10, "PC-VAN"));
  r = m.run("y", "1993-04-05 10:00:00");
  ASSERT_EQ(r.exitCode, 0) << readable(r.out);
  const std::string both = m.dir.read("rep/YRN_1993.LOG");
  ASSERT_EQ(both.substr(0, february.size()), february);
  const std::string march = both.substr(february.size());
  EXPECT_EQ(count(march, "\r\n"), 30u);
  EXPECT_EQ(march.find("ﾛ---"), 0u);
  EXPECT_NE(march.find("[1993年 4月 5日]  1993年 3月 1日～1993年 3月31日"), std::string::npos)
      << readable(march);

  m.dir.write("WTERM.TEL", call("1993/12/20", "10:00:00", "00:03:00", 10, "PC-VAN") +
                               call("1994/01/10", "10:00:00", "00:03:00", 10, "PC-VAN") +
                               call("1994/02/01", "10:00:00", "00:03:00", 10, "PC-VAN"));
  r = m.run("yy", "1994-02-05 10:00:00");
  ASSERT_EQ(r.exitCode, 0) << readable(r.out);
  // December closes 1993, January starts the file of 1994.
  EXPECT_NE(r.out.find(" exec : sab_len -P940101 WTERM.TEL "), std::string::npos) << readable(r.out);
  EXPECT_NE(r.out.find(" exec : sab_len -P940201 WTERM.TEL "), std::string::npos);
  EXPECT_EQ(count(m.dir.read("rep/YRN_1993.LOG"), "\r\n"), 90u);
  const std::string january = m.dir.read("rep/YRN_1994.LOG");
  EXPECT_EQ(count(january, "\r\n"), 30u);
  EXPECT_NE(january.find("[1994年 2月 5日]  1994年 1月 1日～1994年 1月31日"), std::string::npos);
}

TEST(SplitRun, EveryOldMonthSplitInOneRunGetsItsReportInOrder) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  m.dir.write("rep/.keep", "");
  m.dir.write("WTERM.TEL", call("1993/01/12", "10:00:00", "00:03:00", 10, "PC-VAN") + kFeb10 +
                               kFeb20 + kMar01);
  const ProgramResult r = m.run("yy");
  ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
  EXPECT_EQ(count(r.out, "□ 集計結果を [rep/] へ出力中です..."), 2u) << readable(r.out);
  const std::string reports = m.dir.read("rep/YRN_1993.LOG");
  EXPECT_EQ(reportedPeriods(reports),
            (std::vector<std::string>{"1993年 3月 5日]  1993年 1月 1日～1993年 1月31日",
                                      "1993年 3月 5日]  1993年 2月 1日～1993年 2月28日"}))
      << readable(reports);
  // Each recount of the month it reports, from every line of the log.
  EXPECT_NE(reports.find("  全アクセス 回 数 :           １回"), std::string::npos);
  EXPECT_NE(reports.find("  全アクセス 回 数 :           ２回"), std::string::npos);
  EXPECT_EQ(m.dir.read("WTERM.TEL"), kMar01);
}

// A month split off in two runs (part of it stayed in another log) is
// reported once: the report file already holds it.
TEST(SplitRun, AMonthTheReportFileHoldsIsSplitWithoutAnotherReport) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  m.dir.write("rep/.keep", "");
  m.dir.write("a/WTERM.TEL", kFeb10 + kMar01);
  m.dir.write("b/WTERM.TEL", kFeb20 + kMar05);
  ProgramResult r = m.run("yn", "1993-03-05 10:00:00", {"a/WTERM.TEL", "b/WTERM.TEL"});
  ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
  const std::string first = m.dir.read("rep/YRN_1993.LOG");
  ASSERT_EQ(reportedPeriods(first).size(), 1u);

  r = m.run("y", "1993-03-06 10:00:00", {"b/WTERM.TEL"});
  ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
  EXPECT_EQ(r.out.find("□ 集計結果を"), std::string::npos) << readable(r.out);
  EXPECT_EQ(m.dir.read("rep/YRN_1993.LOG"), first);
  EXPECT_EQ(m.dir.read("b/WTERM.TEL"), kMar05);
  EXPECT_EQ(m.dir.read("b/WTERM.002"), kFeb20);
}

// All or nothing: a report that cannot be written whole (here the write
// fails as on a full disk) leaves the file as it was, with its end marks,
// and the run ends as for a report directory that is missing.
TEST(SplitRun, AReportThatCannotBeWrittenWholeLeavesTheFileAndSplitsNothing) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  const std::string before = "an old report\r\n\x1A\x1A";
  m.dir.write("rep/YRN_1993.LOG", before);
  const std::string log = kFeb10 + kMar01;
  m.dir.write("WTERM.TEL", log);
  const ProgramResult r =
      m.run("y", "1993-03-05 10:00:00", {},
            {{"LD_PRELOAD", FAULT_SHIM_PATH}, {"FAULT_FAIL", "write:1"}});
  EXPECT_EQ(r.exitCode, 10) << readable(r.out);
  EXPECT_NE(r.out.find(" × YRN 月間集計報告が出力出来ません。 ×"), std::string::npos);
  EXPECT_EQ(r.err, "yrn: the report file rep/YRN_1993.LOG was not written: the disk is full "
                   "(DosEr 101)\n");
  EXPECT_EQ(m.dir.read("rep/YRN_1993.LOG"), before);
  EXPECT_EQ(m.dir.read("WTERM.TEL"), log);
  EXPECT_FALSE(m.dir.exists("WTERM.002"));
}

TEST(SplitRun, CallsAfterTheCurrentPeriodAreNotOffered) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n"));
  const std::string log = kMar01 + call("1993/04/02", "10:00:00", "00:03:00", 10, "PC-VAN") + kMar05;
  m.dir.write("WTERM.TEL", log);
  const ProgramResult r = m.run("y");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.find(kQuestion), std::string::npos) << readable(r.out);
  EXPECT_EQ(m.dir.read("WTERM.TEL"), log);
}

TEST(SplitRun, TheClosedMonthSaysNothingAboutTodaysLimit) {
  // The recount of February sees a large call on the 5th, today's day of
  // the month; only March's calls decide the exit code.
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n*集計結果 = rep\n"));
  m.dir.write("rep/.keep", "");
  m.dir.write("WTERM.TEL", call("1993/02/05", "10:00:00", "05:00:00", 4000, "PC-VAN") + kMar01);
  const ProgramResult r = m.run("y");
  EXPECT_EQ(r.exitCode, 0) << readable(r.out);
  EXPECT_NE(m.dir.read("rep/YRN_1993.LOG").find("利　用　総　額   :     ４１２０円"), std::string::npos);
}

TEST(SplitRun, WithoutAReportEveryLineIsCountedOnceAfterTheDivider) {
  // A log not in date order, with an unreadable line and a call of this
  // month read before the old call. Whether the divider shortens the log or
  // fails, the screen afterwards is that of a run over the log as it is now.
  const std::string log = "garbage line\r\n" + kMar01 + kFeb10 + kMar05;
  for (const char* divider : {"sab_len", "no_such_divider"}) {
    MonitorDir m;
    m.dir.write("YRN.CFG", crlf(std::string("*Parvox = ") + divider + "\n"));
    m.dir.write("WTERM.TEL", log);
    const ProgramResult r = m.run("y");
    ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
    EXPECT_EQ(count(r.out, kQuestion), 1u) << readable(r.out);

    MonitorDir plain;
    plain.dir.write("YRN.CFG", crlf("*目標額 = 5000\n"));
    plain.dir.write("WTERM.TEL", m.dir.read("WTERM.TEL"));
    const ProgramResult p = plain.run("");
    ASSERT_FALSE(screenOf(p.out).empty()) << readable(p.out);
    EXPECT_EQ(screenOf(r.out), screenOf(p.out)) << divider << "\n"
                                                << readable(r.out) << readable(p.out);
  }
}

TEST(SplitRun, AfterASplitTheOtherLogsOldCallIsAskedAboutOnce) {
  MonitorDir m;
  m.dir.write("YRN.CFG", crlf("*Parvox = sab_len\n"));
  m.dir.write("a/WTERM.TEL", kMar01 + kFeb10 + kMar05);
  m.dir.write("b/WTERM.TEL", kMar05 + kFeb20 + kMar01);
  const ProgramResult r = m.run("yy", "1993-03-05 10:00:00", {"a/WTERM.TEL", "b/WTERM.TEL"});
  ASSERT_EQ(r.exitCode, 0) << readable(r.out) << r.err;
  EXPECT_EQ(count(r.out, kQuestion + "Yes!\r\n"), 2u) << readable(r.out);
  EXPECT_EQ(m.dir.read("a/WTERM.002"), kFeb10);
  EXPECT_EQ(m.dir.read("b/WTERM.002"), kFeb20);
  EXPECT_NE(screenOf(r.out).find("全アクセス 回 数 :           ４回"), std::string::npos)
      << readable(r.out);
}
