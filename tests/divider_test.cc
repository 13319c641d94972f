// Whole runs of the divider sab_len on real files, packing with the real lha.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "tests/support/program_runner.h"

using common::diskFreeBytes;
using common::fileSize;
using common::readFileBytes;
using common::truncateFile;

namespace {

const std::string kClosing =
    "\r\n                                       Parvox file divider SAB_LEN v.1.08\r\n\r\n";

std::string wterm(const std::string& date, const std::string& name = "NIFTY") {
  std::string line = date + "  13    [00:03:10]      30";
  line.resize(59, ' ');
  return line + name;
}

// Four calls around the first of March of `year`.
std::string fourLines(const std::string& year) {
  return wterm(year + "/02/27") + "\r\n" + wterm(year + "/02/28") + "\r\n" +
         wterm(year + "/03/01") + "\r\n" + wterm(year + "/03/02") + "\r\n";
}

ProgramResult divide(const ScratchDir& s, std::vector<std::string> args,
                     std::map<std::string, std::string> env = {}) {
  ProgramRun run;
  run.program = "sab_len";
  run.args = std::move(args);
  run.workDir = s.dir;
  run.env = std::move(env);
  return runProgram(run);
}

std::string lhaListing(const std::string& archive) {
  std::string out;
  std::string command = "lha l '" + archive + "' 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

// The bytes of one member of an archive (lha prints a header of three
// lines before them).
std::string lhaMember(const std::string& archive, const std::string& name) {
  std::string out;
  std::string command = "lha pq '" + archive + "' '" + name + "' 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  const std::string header = "::::::::\n" + name + "\n::::::::\n";
  return out.rfind(header, 0) == 0 ? out.substr(header.size()) : "no member: " + out;
}

}  // namespace

TEST(DividerRun, SplitsTheFourLinesOfTheExample) {
  for (const auto& [year, cutOff] : std::initializer_list<std::pair<std::string, std::string>>{
           {"1993", "-P930301"}, {"2026", "-P20260301"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", fourLines(year));
    s.write("out/.keep", "");
    ProgramResult r = divide(s, {cutOff, "WTERM.TEL", "out/"});
    EXPECT_EQ(r.exitCode, 0) << readable(r.out);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(s.read("out/WTERM.002"),
              wterm(year + "/02/27") + "\r\n" + wterm(year + "/02/28") + "\r\n");
    EXPECT_EQ(s.read("WTERM.TEL"),
              wterm(year + "/03/01") + "\r\n" + wterm(year + "/03/02") + "\r\n");
    EXPECT_FALSE(s.exists("out/YRN_DIV.TMP"));
  }
}

TEST(DividerRun, NamesSplitFilesAfterTheMonthBeforeTheCutOff) {
  struct Case { const char* cutOff; const char* splitName; };
  for (const Case& c : std::initializer_list<Case>{{"-P930101", "WTERM.012"},
                                                   {"-P931201", "WTERM.011"},
                                                   {"-P20000101", "WTERM.012"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", wterm("1992/11/30") + "\r\n" + wterm("2026/03/01") + "\r\n");
    ProgramResult r = divide(s, {c.cutOff, "WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(s.read(c.splitName), wterm("1992/11/30") + "\r\n") << c.cutOff;
    EXPECT_EQ(s.read("WTERM.TEL"), wterm("2026/03/01") + "\r\n");
  }
}

TEST(DividerRun, AppendsToAnExistingSplitFileAndNeverEmptiesIt) {
  ScratchDir s;
  const std::string earlier = "an earlier split\r\n";
  s.write("WTERM.002", earlier);
  s.write("WTERM.TEL", fourLines("1993"));
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  const std::string both = earlier + wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n";
  EXPECT_EQ(s.read("WTERM.002"), both);
  // Nothing is left to split: the split file stays byte for byte.
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_EQ(s.read("WTERM.002"), both);
  EXPECT_EQ(s.read("WTERM.TEL"), wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n");
}

TEST(DividerRun, ShortensTheLogALinkPointsToAndKeepsItsPermissions) {
  ScratchDir s;
  s.write("logs/WTERM.TEL", fourLines("1993"));
  std::filesystem::permissions(s.path("logs/WTERM.TEL"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
  std::filesystem::create_symlink("logs/WTERM.TEL", s.path("WTERM.TEL"));
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(s.path("WTERM.TEL")));
  const std::string kept = wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n";
  EXPECT_EQ(s.read("logs/WTERM.TEL"), kept);
  EXPECT_EQ(std::filesystem::status(s.path("logs/WTERM.TEL")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(s.read("WTERM.002"), wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n");
  EXPECT_FALSE(s.exists("YRN_DIV.TMP"));
  EXPECT_FALSE(s.exists("logs/YRN_DIV.TMP"));
}

TEST(DividerRun, KeepsLongLinesWholeOnEitherSide) {
  ScratchDir s;
  const std::string oldLine = wterm("1993/02/27", std::string(300 - 59, 'o'));
  const std::string newLine = wterm("1993/03/01", std::string(300 - 59, 'n'));
  ASSERT_EQ(oldLine.size(), 300u);
  s.write("WTERM.TEL", oldLine + "\n" + newLine + "\n");
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_EQ(s.read("WTERM.002"), oldLine + "\r\n");
  EXPECT_EQ(s.read("WTERM.TEL"), newLine + "\r\n");
}

TEST(DividerRun, PlacesEveryLineAndCreatesNoEmptySplitFile) {
  const std::string header = "=== calls ===", note = "note";
  const std::string log = header + "\r\n" + wterm("1993/02/27") + "\r\n" + wterm("1993/03/01") +
                          "\r\n" + note + "\r\n" + wterm("1993/02/28") + "\r\n";
  struct Case {
    std::vector<std::string> args;
    std::string split;  // "" when no split file may exist
    std::string kept;
    const char* what;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{"-P930301", "WTERM.TEL"},
            header + "\r\n" + wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n",
            wterm("1993/03/01") + "\r\n" + note + "\r\n", "in any order"},
           {{"-P930301", "-E", "WTERM.TEL"}, "", wterm("1993/03/01") + "\r\n" + note + "\r\n",
            "-E drops"},
           {{"-P930301", "-A", "-E", "WTERM.TEL"}, "",
            wterm("1993/03/01") + "\r\n" + note + "\r\n", "-A with -E"},
           {{"WTERM.TEL"}, "", log, "no cut-off"},
           {{"-P", "WTERM.TEL"}, "", log, "an empty cut-off"},
           {{"-P930201", "WTERM.TEL"}, header + "\r\n", log.substr(header.size() + 2),
            "all after, the header before them split off"},
           {{"-P940101", "WTERM.TEL"}, log, "", "all before"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", log);
    ProgramResult r = divide(s, c.args);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(s.read("WTERM.TEL"), c.kept) << c.what;
    std::string splitName = c.args[0] == "-P940101"   ? "WTERM.012"
                            : c.args[0] == "-P930201" ? "WTERM.001"
                                                      : "WTERM.002";
    if (c.split.empty()) {
      EXPECT_FALSE(s.exists(splitName)) << c.what;
      EXPECT_FALSE(s.exists("WTERM.255")) << c.what;
    } else {
      EXPECT_EQ(s.read(splitName), c.split) << c.what;
    }
    EXPECT_FALSE(s.exists("SABLEN93.LZH")) << c.what;
  }
}

TEST(DividerRun, TakesASlashOptionLikeADashOne) {
  ScratchDir s;
  s.write("WTERM.TEL", wterm("1992/02/29") + "\r\n" + wterm("1992/03/01") + "\r\n");
  EXPECT_EQ(divide(s, {"/p920301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_EQ(s.read("WTERM.002"), wterm("1992/02/29") + "\r\n");
}

TEST(DividerRun, PacksTheSplitFileIntoTheYearsArchive) {
  struct Case { const char* cutOff; const char* year; const char* archive; const char* split; };
  for (const Case& c : std::initializer_list<Case>{
           {"-P930301", "1993", "SABLEN93.LZH", "WTERM.002"},
           {"-P930101", "1993", "SABLEN92.LZH", "WTERM.012"},
           {"-P20000101", "2000", "SABLEN99.LZH", "WTERM.012"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", wterm("1992/12/31") + "\r\n" + wterm(std::string(c.year) + "/03/01") +
                             "\r\n");
    s.write("arc dir/.keep", "");
    s.write("tmp/.keep", "");
    ProgramResult r = divide(s, {"-A", c.cutOff, "WTERM.TEL", "arc dir"},
                             {{"TMP", s.path("tmp")}});
    EXPECT_EQ(r.exitCode, 0);
    std::string splitShown = std::string("WTERM   ") + (c.split + 5);
    EXPECT_NE(r.out.find("\r\n 保存用料金データを圧縮しました。\r\n\r\n 保存file : " + splitShown +
                         "\r\n 圧縮file : arc dir/" + c.archive + "\r\n\r\n"),
              std::string::npos)
        << readable(r.out);
    EXPECT_NE(lhaListing(s.path(std::string("arc dir/") + c.archive)).find(
                  std::string(" ") + c.split + "\n"),
              std::string::npos);
    EXPECT_FALSE(s.exists(std::string("tmp/") + c.split)) << "packed and deleted";
    EXPECT_EQ(s.read("WTERM.TEL"), wterm(std::string(c.year) + "/03/01") + "\r\n");
  }
}

TEST(DividerRun, AddsToTheMonthAlreadyInTheArchive) {
  // The archiver replaces a member of the same name: the lines packed by an
  // earlier run must come back in the new member, once.
  ScratchDir s;
  const std::string earlier = wterm("1993/02/01") + "\r\n";
  const std::string later = wterm("1993/02/27") + "\r\n";
  s.write("WTERM.TEL", earlier + wterm("1993/03/01") + "\r\n");
  ASSERT_EQ(divide(s, {"-A", "-P930301", "WTERM.TEL"}).exitCode, 0);
  ASSERT_EQ(lhaMember(s.path("SABLEN93.LZH"), "WTERM.002"), earlier);

  s.write("WTERM.TEL", later + wterm("1993/03/01") + "\r\n");
  ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find(" 保存用料金データを圧縮しました。"), std::string::npos) << readable(r.out);
  EXPECT_EQ(lhaMember(s.path("SABLEN93.LZH"), "WTERM.002"), earlier + later);
  EXPECT_FALSE(s.exists("WTERM.002"));
  EXPECT_FALSE(s.exists("YRN_DIV.TMP"));
  EXPECT_EQ(s.read("WTERM.TEL"), wterm("1993/03/01") + "\r\n");
}

TEST(DividerRun, MakesNoArchiveWhenNothingIsSplitOff) {
  ScratchDir s;
  s.write("WTERM.TEL", wterm("1993/03/01") + "\r\n");
  ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"});
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(s.exists("SABLEN93.LZH"));
}

TEST(DividerRun, KeepsTheSplitFileWhenTheArchiverIsMissingOrFails) {
  const std::string failure =
      "\r\n × 保存用料金データの圧縮が出来ませんでした ×\r\n\r\n"
      "LHA.EXE が path の通ったﾃﾞｨﾚｸﾄﾘにあるかどうか確認して\r\n下さい。\r\n\r\n"
      " 保存file : WTERM   .002\r\n 圧縮file : SABLEN93.LZH\r\n\r\n"
      " 保存file は、残っていますので手動で圧縮して下さい。\r\n\r\n";
  for (bool fakeArchiver : {false, true}) {
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    // An archiver that reports success and does nothing; or none at all
    // (the clock of the run still needs date).
    s.write("bin/lha", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(s.path("bin/lha"), std::filesystem::perms::owner_all);
    s.write("nolha/.keep", "");
    std::filesystem::create_symlink("/bin/date", s.path("nolha/date"));
    std::string path = fakeArchiver ? s.path("bin") + ":/usr/bin:/bin" : s.path("nolha");
    ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"}, {{"PATH", path}});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, failure) << readable(r.out);
    EXPECT_EQ(s.read("WTERM.002"),
              wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n");
    EXPECT_EQ(s.read("WTERM.TEL"), wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n");
  }
}

TEST(DividerRun, ShowsUsageAndVersion) {
  ScratchDir s;
  ProgramResult none = divide(s, {});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out.rfind("\r\nParvox file divider SAB_LEN version 1.08\r\n\r\n", 0), 0u);
  EXPECT_NE(none.out.find("               MOBAR.TEL   PARVOX.TEL  MYLOG.DAT\r\n"),
            std::string::npos);
  ProgramResult help = divide(s, {"-E", "-?", "-!"});
  EXPECT_EQ(help.out, none.out);
  EXPECT_EQ(divide(s, {"-P930301"}).out, none.out);
  ProgramResult version = divide(s, {"-!", "-?"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, crlf("\nSAB_LEN version 1.08\n\n\n"
                              "Special thanks for all free software programmer.\n\n"));
  EXPECT_TRUE(std::filesystem::is_empty(s.dir));
}

TEST(DividerRun, ReportsAMissingLog) {
  ScratchDir s;
  ProgramResult r = divide(s, {"-P930301", "WTERM.TEL", "out/"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "\r\n入力された file が見つかりません。 fileの存在を確認して下さい。\r\n\r\n"
                   "入力file : WTERM.TEL\r\n" + kClosing);
  EXPECT_TRUE(std::filesystem::is_empty(s.dir));
}

TEST(DividerRun, ReportsAMissingOutputDirectoryAndKeepsTheLog) {
  for (bool withTmp : {false, true}) {
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    std::map<std::string, std::string> env;
    if (withTmp) env["TMP"] = s.dir;
    ProgramResult r = divide(s, {"-P930301", "WTERM.TEL", "nodir"}, env);
    EXPECT_EQ(r.exitCode, 150);
    std::string shown = withTmp ? "nodir/WTERM.002" : "nodir/YRN_DIV.TMP";
    EXPECT_EQ(r.out, "\r\n指定された出力先が存在しません。　出力先ﾃﾞｨﾚｸﾄﾘは、予め存在していなければ\r\n"
                     "なりません。\r\n\r\n指定出力先 : " + shown + "\r\n" + kClosing);
    EXPECT_EQ(s.read("WTERM.TEL"), fourLines("1993"));
    EXPECT_FALSE(s.exists("YRN_DIV.TMP"));
  }
}

TEST(DividerRun, ReportsAFullDiskAndKeepsTheLog) {
  // Writing through the always-full device fails as a full disk does.
  for (const char* full : {"out/YRN_DIV.TMP", "out/WTERM.002"}) {
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    s.write("out/.keep", "");
    std::filesystem::create_symlink("/dev/full", s.path(full));
    ProgramResult r = divide(s, {"-P930301", "WTERM.TEL", "out/"});
    EXPECT_EQ(r.exitCode, 101) << full;
    EXPECT_NE(r.out.find("出力先ディレクトリの空き容量が足りません。"), std::string::npos);
    EXPECT_NE(r.out.find("出力先ﾃﾞｨﾚﾄｸﾘ : out/\r\n"), std::string::npos);
    EXPECT_EQ(s.read("WTERM.TEL"), fourLines("1993")) << full;
  }
}

TEST(DividerRun, ReportsTooLittleRoomForTheTemporaryCopy) {
  ScratchDir s;
  s.write("WTERM.TEL", fourLines("1993"));
  // A sparse log larger than the free space of its own disk.
  int64_t free = diskFreeBytes(s.dir);
  ASSERT_GT(free, 0);
  ASSERT_TRUE(truncateFile(s.path("WTERM.TEL"), free + (int64_t{1} << 30)));
  ProgramResult r = divide(s, {"-P930301", "WTERM.TEL"});
  EXPECT_EQ(r.exitCode, 101);
  EXPECT_EQ(r.out.rfind("\r\nﾃﾝﾎﾟﾗﾘｰに使用する為の disk 空き容量が足りません。\r\n", 0), 0u);
  EXPECT_EQ(fileSize(s.path("WTERM.TEL")), free + (int64_t{1} << 30));
  std::string head;
  (void)readFileBytes(s.path("WTERM.TEL"), 0, fourLines("1993").size(), head);
  EXPECT_EQ(head, fourLines("1993"));
  EXPECT_FALSE(s.exists("WTERM.002"));
}

TEST(DividerRun, StopsWhenAnOutputWouldBeTheLogItself) {
  struct Case { const char* log; std::vector<std::string> args; const char* shown; };
  for (const Case& c : std::initializer_list<Case>{
           {"WTERM.002", {"-P930301", "WTERM.002"}, "WTERM.002"},
           {"YRN_DIV.TMP", {"-P930301", "YRN_DIV.TMP"}, "YRN_DIV.TMP"}}) {
    ScratchDir s;
    s.write(c.log, fourLines("1993"));
    ProgramResult r = divide(s, c.args);
    EXPECT_NE(r.exitCode, 0) << c.log;
    EXPECT_EQ(r.out, std::string("\r\n出力するfileが入力された料金fileと同じになります。\r\n"
                                 "料金fileの名前か出力先ﾃﾞｨﾚｸﾄﾘを変えてから再度起動してください。\r\n\r\n"
                                 "入力file : ") + c.log + "\r\n出力file : " + c.shown + "\r\n" +
                         kClosing);
    EXPECT_EQ(s.read(c.log), fourLines("1993")) << c.log;
  }
}

TEST(DividerRun, KeepsThisMonthsPhoneTxtCalls) {
  auto phone = [](const std::string& date) {
    std::string line = "0312345678";
    line.resize(30, ' ');
    return line + date + "(木) 13:00:00～13:05:00";
  };
  ScratchDir s;
  s.write("PHONE.TXT", phone("2026/02/26") + "\r\n" + phone("2026/03/05") + "\r\n");
  EXPECT_EQ(divide(s, {"-P20260301", "PHONE.TXT"}).exitCode, 0);
  EXPECT_EQ(s.read("PHONE.002"), phone("2026/02/26") + "\r\n");
  EXPECT_EQ(s.read("PHONE.TXT"), phone("2026/03/05") + "\r\n");
}
