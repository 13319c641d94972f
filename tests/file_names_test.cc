// Whole runs with Japanese file names: UTF-8 names as Linux gives them and
// Shift-JIS names of an old disk, named in YRN.CFG of either encoding and on
// the command line, used for every file and shown in each output encoding.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace {

using Json = nlohmann::json;

// u8 literals keep their UTF-8 bytes; plain literals are Shift-JIS.
std::string utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The directories of the logs, the yearly report and the split file.
struct Names {
  std::string logs, reports, split;
};
const Names kUtf8Names = {utf8(u8"ログ/"), utf8(u8"報告/"), utf8(u8"古い/")};
const Names kSjisNames = {"ログ/", "報告/", "古い/"};

const std::string kFeb10 = wtermLine(1993, 2, 10, 10, 20) + "\r\n";
const std::string kMar01 = wtermLine(1993, 3, 1, 10, 30) + "\r\n";

// A YRN.CFG that names the three directories, saved as UTF-8 by an editor
// on Linux or as Shift-JIS with CR LF by one on DOS. The names are the
// bytes given, whatever the file's encoding.
std::string configuration(const Names& n, bool savedAsUtf8) {
  const auto text = [&](const std::string& sjis) {
    return savedAsUtf8 ? readable(sjis) : crlf(sjis);
  };
  return text("YRN.CFG\n*目標額 = 8000\n*Parvox = sab_len\n*集計結果 = ") +
         n.reports + text("\n*分割FILE = ") + n.split + text("\n*入力ﾌｧｲﾙ = ") +
         n.logs + text("\n");
}

// One old call and one of this month in the log of `n`; the run lists the
// logs (-3) and answers the split question with Y.
struct SplitDir {
  ScratchDir dir;
  Names names;
  SplitDir(const Names& n, bool savedAsUtf8) : names(n) {
    dir.write("YRN.CFG", configuration(n, savedAsUtf8));
    dir.write(n.reports + ".keep", "");
    dir.write(n.split + ".keep", "");
    dir.write(n.logs + "WTERM.TEL", kFeb10 + kMar01);
  }
  ProgramResult run(const char* encoding, std::vector<std::string> more = {}) const {
    ProgramRun r;
    r.workDir = dir.dir;
    r.clock = "1993-03-05 10:00:00";
    r.keys = "y";
    r.args = {"-CYRN.CFG", "-3"};
    r.args.insert(r.args.end(), more.begin(), more.end());
    r.env["YRN_ENCODING"] = encoding;
    return runProgram(r);
  }
};

}  // namespace

// The run of today's user, with UTF-8 names in a UTF-8 YRN.CFG, writes its
// Shift-JIS screen byte for byte as the run of a DOS user with the same
// names in Shift-JIS, and its UTF-8 screen as the UTF-8 form of it.
TEST(FileNamesRun, JapaneseDirectoriesForLogsReportsAndSplitFiles) {
  SplitDir dos(kSjisNames, false);
  const ProgramResult want = dos.run("sjis");
  ASSERT_EQ(want.exitCode, 0) << readable(want.out) << want.err;
  for (const char* line : {"計測 FILE : ログ/WTERM.TEL\r\n",
                           "□ 集計結果を [報告/] へ出力中です...\r\n",
                           " exec : sab_len -P930301 ログ/WTERM.TEL 古い/\r\n"}) {
    EXPECT_TRUE(contains(want.out, line)) << line << "\n" << readable(want.out);
  }
  EXPECT_TRUE(contains(want.out, "□ 料金FILEを分割しました････")) << readable(want.out);
  EXPECT_EQ(dos.dir.read("古い/WTERM.002"), kFeb10);
  EXPECT_EQ(dos.dir.read("ログ/WTERM.TEL"), kMar01);

  struct Case { Names names; bool savedAsUtf8; const char* encoding; std::string out; };
  for (const Case& c : std::initializer_list<Case>{
           {kUtf8Names, true, "sjis", want.out},
           {kUtf8Names, true, "utf-8", utf8Output(want.out)},
           // An old disk's Shift-JIS names, shown as before.
           {kSjisNames, false, "utf-8", utf8Output(want.out)},
           // A Shift-JIS YRN.CFG may name UTF-8 directories, too.
           {kUtf8Names, false, "sjis", want.out},
       }) {
    SCOPED_TRACE(readable(c.names.logs) + (c.savedAsUtf8 ? " in UTF-8 " : " in Shift-JIS ") +
                 c.encoding);
    SplitDir today(c.names, c.savedAsUtf8);
    const ProgramResult got = today.run(c.encoding);
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.out, c.out) << readable(got.out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(today.dir.read(c.names.split + "WTERM.002"), kFeb10);
    EXPECT_EQ(today.dir.read(c.names.logs + "WTERM.TEL"), kMar01);
    EXPECT_EQ(today.dir.read(c.names.reports + "YRN_1993.LOG"),
              dos.dir.read("報告/YRN_1993.LOG"));
  }
}

// The JSON document names the logs in UTF-8 whatever their names' encoding;
// its messages carry the listing the same way.
TEST(FileNamesRun, TheDocumentNamesTheLogsInUtf8) {
  SplitDir dos(kSjisNames, false);
  SplitDir today(kUtf8Names, true);
  const ProgramResult fromSjis = dos.run("sjis", {"--json"});
  const ProgramResult fromUtf8 = today.run("utf-8", {"--json"});
  ASSERT_EQ(fromSjis.exitCode, 0) << fromSjis.err;
  ASSERT_EQ(fromUtf8.exitCode, 0) << fromUtf8.err;
  EXPECT_EQ(fromUtf8.out, fromSjis.out);
  const Json doc = Json::parse(fromUtf8.out);
  EXPECT_EQ(doc["fee_logs"], Json::array({utf8(u8"ログ/WTERM.TEL")}));
  bool listed = false;
  for (const Json& line : doc["messages"]) {
    listed = listed || line == utf8(u8"計測 FILE : ログ/WTERM.TEL");
  }
  EXPECT_TRUE(listed) << doc["messages"].dump();

  // A byte that is neither UTF-8 nor Shift-JIS is escaped.
  ScratchDir odd;
  odd.write("\xFF" "a/WTERM.TEL", kMar01);
  ProgramRun r;
  r.workDir = odd.dir;
  r.clock = "1993-03-05 10:00:00";
  r.args = {"-C-", "--json", "\xFF" "a/"};
  const Json oddDoc = Json::parse(runProgram(r).out);
  EXPECT_EQ(oddDoc["fee_logs"], Json::array({"\\xFFa/WTERM.TEL"}));
}

// Names on the command line: the listing, and the report when nothing is
// found, in each encoding; a character Shift-JIS lacks shows as "?" there.
TEST(FileNamesRun, NamesOnTheCommandLineAreShownInTheOutputsEncoding) {
  ScratchDir work;
  work.write(utf8(u8"ログ/WTERM.TEL"), kMar01);
  work.write(utf8(u8"한글/WTERM.TEL"), kMar01);
  struct Case { std::string path; const char* encoding; std::string line; };
  for (const Case& c : std::initializer_list<Case>{
           {utf8(u8"ログ/"), "sjis", "計測 FILE : ログ/WTERM.TEL\r\n"},
           {utf8(u8"ログ/"), "utf-8", utf8(u8"計測 FILE : ログ/WTERM.TEL\n")},
           {utf8(u8"한글/"), "sjis", "計測 FILE : ?" "?/WTERM.TEL\r\n"},
           {utf8(u8"한글/"), "utf-8", utf8(u8"計測 FILE : 한글/WTERM.TEL\n")},
           {utf8(u8"無い/W.TEL"), "sjis", "指定されたpath：無い/W.TEL\r\n"},
           {utf8(u8"無い/W.TEL"), "utf-8", utf8(u8"指定されたpath：無い/W.TEL\n")},
       }) {
    ProgramRun r;
    r.workDir = work.dir;
    r.clock = "1993-03-05 10:00:00";
    r.args = {"-C-", "-3", c.path};
    r.env["YRN_ENCODING"] = c.encoding;
    const ProgramResult got = runProgram(r);
    EXPECT_TRUE(contains(got.out, c.line)) << c.encoding << "\n" << readable(got.out);
  }
  // The configuration read, in the report of no log found.
  work.write(utf8(u8"設定/YRN.CFG"), "YRN.CFG\r\n");
  ProgramRun r;
  r.workDir = work.dir;
  r.args = {"-C" + utf8(u8"設定/"), utf8(u8"無い/")};
  r.env["YRN_ENCODING"] = "sjis";
  EXPECT_TRUE(contains(runProgram(r).out, "読み出したCFG ：設定/\r\n"));
}

// The divider run by hand shows the names of its reports the same way.
TEST(FileNamesRun, TheDividersReportsShowNamesInTheOutputsEncoding) {
  ScratchDir work;
  work.write(utf8(u8"ログ/WTERM.TEL"), kFeb10 + kMar01);
  struct Case { std::vector<std::string> args; const char* encoding; std::string line; };
  for (const Case& c : std::initializer_list<Case>{
           {{"-P930301", utf8(u8"ログ/無い.TEL")}, "sjis", "入力file : ログ/無い.TEL\r\n"},
           {{"-P930301", utf8(u8"ログ/無い.TEL")}, "utf-8",
            utf8(u8"入力file : ログ/無い.TEL\n")},
           {{"-P930301", utf8(u8"ログ/WTERM.TEL"), utf8(u8"古い/")}, "sjis",
            "\r\n指定出力先 : 古い/"},
           {{"-P930301", utf8(u8"ログ/WTERM.TEL"), utf8(u8"古い/")}, "utf-8",
            utf8(u8"\n指定出力先 : 古い/")},
       }) {
    ProgramRun r;
    r.program = "sab_len";
    r.workDir = work.dir;
    r.args = c.args;
    r.env["YRN_ENCODING"] = c.encoding;
    const ProgramResult got = runProgram(r);
    EXPECT_NE(got.exitCode, 0);
    EXPECT_TRUE(contains(got.out, c.line)) << c.encoding << "\n" << readable(got.out);
  }
  EXPECT_EQ(work.read(utf8(u8"ログ/WTERM.TEL")), kFeb10 + kMar01);
}
