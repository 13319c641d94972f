// Whole runs of the fee monitor over a YRN.CFG written by hand: each line
// of the table below the title line, the budget, tax and fee logs it gives
// (read from --json) and the line it writes on standard error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace {

using Json = nlohmann::json;

// u8 literals keep their UTF-8 bytes; plain literals are Shift-JIS.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct Slip {
  std::string line;     // in Shift-JIS
  int budget;
  int taxRate;
  std::vector<std::string> feeLogs;
  std::string warning;  // after "yrn: ./YRN.CFG:2: ", or none
};

// The run over a YRN.CFG of a title and `lines`, in a directory that holds
// a WTERM.TEL and logs/WTERM.TEL; saved as UTF-8 when asked.
ProgramResult runWith(const std::vector<std::string>& lines, bool savedAsUtf8 = false) {
  ScratchDir work;
  const std::string log = wtermLine(1994, 3, 10, 10, 40) + "\r\n";
  work.write("WTERM.TEL", log);
  work.write("logs/WTERM.TEL", log);
  work.write(utf8(u8"ログ/WTERM.TEL"), log);
  std::string config = "YRN.CFG 手書き\r\n";
  for (const std::string& line : lines) config += line + "\r\n";
  if (savedAsUtf8) config = common::sjisToUtf8(config);
  work.write("YRN.CFG", config);
  ProgramRun run;
  run.workDir = work.dir;
  run.clock = "1994-03-20 10:00:00";
  run.args = {"-C./", "--json"};
  return runProgram(run);
}

}  // namespace

TEST(ConfigSlipsRun, EachLineGivesWhatItsAuthorMeantAndSaysHowItWasRead) {
  const std::vector<std::string> here = {"WTERM.TEL"};
  const std::vector<std::string> logs = {"logs/WTERM.TEL"};
  for (const Slip& c : std::initializer_list<Slip>{
           // Lines that read well as they stand: no word.
           {"*目標額 = 9000", 9000, 3, here, ""},
           {"*目標額 : 9000", 9000, 3, here, ""},
           {"*目標額 = 9000 円", 9000, 3, here, ""},
           {"*入力ﾌｧｲﾙ = logs/", 5000, 3, logs, ""},
           // Read as meant, and said so.
           {"*目標額=9000", 9000, 3, here, "read as *目標額 = 9000"},
           {"*目標額　=　9000", 9000, 3, here, "read as *目標額 = 9000"},
           {"*目標額 = 9,000", 9000, 3, here, "read as *目標額 = 9000"},
           {"*目標額 = 9000円", 9000, 3, here, "read as *目標額 = 9000"},
           {"*消費税=5", 5000, 5, here, "read as *消費税 = 5"},
           {"*入力ファイル = logs/", 5000, 3, logs, "read as *入力ﾌｧｲﾙ = logs/"},
           {"*入力ファイル=logs/", 5000, 3, logs, "read as *入力ﾌｧｲﾙ = logs/"},
           // Read as they stand, and said what was taken.
           {"*目表額 = 100", 5000, 3, here,
            "*目表額 is no key: the line registers a network named *目表額; the key nearest "
            "in spelling is *目標額"},
           {"*目標額 = abc", 5000, 3, here,
            "\"abc\" is no whole number: taken as 0, which leaves the setting as it is"},
           {"*目標額 = 70000", 4464, 3, here,
            "*目標額 70000 is out of range (0 to 65535): taken as 4464"},
           {"*消費税 = 300", 5000, 3, here,
            "*消費税 300 is out of range (0 to 255): the tax rate is left as it is"},
       }) {
    SCOPED_TRACE(readable(c.line));
    const ProgramResult r = runWith({c.line});
    const Json doc = Json::parse(r.out);
    EXPECT_EQ(doc["budget"], c.budget);
    EXPECT_EQ(doc["tax_rate"], c.taxRate);
    EXPECT_EQ(doc["fee_logs"], Json(c.feeLogs));
    EXPECT_EQ(r.err, c.warning.empty() ? "" : "yrn: ./YRN.CFG:2: " + c.warning + "\n");
  }
}

// A file saved as UTF-8: its keys are read in Shift-JIS, its paths as the
// file holds them, full-width blanks parting the fields in either.
TEST(ConfigSlipsRun, AUtf8FileIsReadAsMeantToo) {
  const ProgramResult r = runWith({"*目標額　=　9,000円", "*入力ファイル　=　ログ/"}, true);
  const Json doc = Json::parse(r.out);
  EXPECT_EQ(doc["budget"], 9000);
  EXPECT_EQ(doc["fee_logs"], Json::array({utf8(u8"ログ/WTERM.TEL")}));
  EXPECT_EQ(r.err,
            "yrn: ./YRN.CFG:2: read as *目標額 = 9000\n"
            "yrn: ./YRN.CFG:3: read as *入力ﾌｧｲﾙ = ログ/\n");
}

// Every line gets its own warning, in file order, after the lines the run
// wrote on standard output; a second path for a key that takes one says
// what it replaced.
TEST(ConfigSlipsRun, WarningsComeOneALineInOrder) {
  const ProgramResult r = runWith({"*集計結果 = rep/", "*目標額=9000", "; *目表額", "*集計結果 = rep2/",
                                   "*区域内 = 1800 2400 2400"});
  EXPECT_EQ(r.err,
            "yrn: ./YRN.CFG:3: read as *目標額 = 9000\n"
            "yrn: ./YRN.CFG:5: *集計結果 is given a second time: rep2/ replaces rep/ of line 2\n"
            "yrn: ./YRN.CFG:6: read as *区域内 1800 2400 2400\n");
  EXPECT_EQ(Json::parse(r.out)["budget"], 9000);
}
