// Whole runs of --calls, --unreadable and --csv on the samples: the calls
// add up to the total, each names the line it came from, the unreadable
// lines are all there, and each CSV is one table that Python's csv module
// reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/fee_lines.h"
#include "tests/support/program_runner.h"

namespace {

using Json = nlohmann::json;

struct Samples {
  ScratchDir dir;
  Samples() {
    copySamples(dir, "samples/");
  }
};

ProgramResult runOn(const ScratchDir& dir, std::vector<std::string> args,
                    std::map<std::string, std::string> env = {}) {
  ProgramRun run;
  run.workDir = dir.path();
  run.clock = "1994-03-20 21:00:00";
  run.env = std::move(env);
  args.insert(args.begin(), "-Csamples/");
  args.push_back("samples/");
  run.args = args;
  return runProgram(run);
}

// The lines of a log as the reader counts them: CR LF, CR or LF ends one.
std::vector<std::string> logLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1a') break;
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A log the document names: relative to the run's directory.
std::string readFile(const ScratchDir& dir, const std::string& path) {
  std::ifstream in(path.starts_with("/") ? path : dir.path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The rows Python's csv module reads from the text, as JSON.
Json csvRows(const ScratchDir& dir, const std::string& csv) {
  dir.write("table.csv", csv);
  ChildRun run;
  run.argv = {"python3", "-c",
              "import csv, json, sys\n"
              "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
              "    print(json.dumps(list(csv.reader(f, strict=True))))\n",
              dir.path("table.csv")};
  run.env = {"PATH=/usr/bin:/bin"};
  const ChildEnd end = runChildProcess(run);
  EXPECT_EQ(end.exitCode, 0) << end.err;
  return end.exitCode == 0 ? Json::parse(end.out) : Json::array();
}

TEST(Explain, CallsAddUpToTheTotalAndNameTheirLines) {
  Samples s;
  const ProgramResult r = runOn(s.dir, {"--calls", "--json"});
  ASSERT_EQ(r.exitCode, 1) << r.err;  // the samples are over today's limit
  const Json doc = Json::parse(r.out);
  const Json& calls = doc["calls"];
  ASSERT_EQ(calls.size(), doc["access_count"].get<size_t>());
  ASSERT_GT(calls.size(), 50u);
  int64_t sum = 0;
  for (const Json& c : calls) sum += c["yen"].get<int64_t>();
  for (const Json& f : doc["fixed_charges"]) sum += f["yen"].get<int64_t>();
  EXPECT_EQ(sum, doc["total"].get<int64_t>());
  // The document is the status screen's, with the calls beside it.
  const Json plain = Json::parse(runOn(s.dir, {"--json"}).out);
  EXPECT_EQ(doc["total"], plain["total"]);
  EXPECT_EQ(doc["total_with_tax"], plain["total_with_tax"]);

  std::map<std::string, std::vector<std::string>> logs;
  for (const Json& c : calls) {
    const std::string path = c["fee_log"];
    if (!logs.count(path)) logs[path] = logLines(readFile(s.dir, path));
    const std::vector<std::string>& lines = logs[path];
    const size_t line = c["line"];
    ASSERT_GE(line, 1u);
    ASSERT_LE(line, lines.size()) << path;
    const std::string& text = lines[line - 1];
    // Names are Shift-JIS in the log and UTF-8 in the document; the ASCII
    // ones are the same bytes.
    const std::string name = c["service_name"];
    bool ascii = true;
    for (unsigned char ch : name) ascii = ascii && ch < 0x80;
    if (ascii) {
      EXPECT_NE(text.find(name), std::string::npos) << path << ":" << line;
    }
    const std::string start = c["start"];
    if (path.find("PARVOX") == std::string::npos) {
      // PARVOX.TEL logs the end; its start is worked out.
      EXPECT_NE(text.find(start), std::string::npos)
          << path << ":" << line << " " << start;
    }
    // Dates as every date of the document: YYYY-MM-DD.
    const std::string date = c["date"];
    ASSERT_EQ(date.size(), 10u) << date;
    EXPECT_EQ(date[4], '-');
    EXPECT_EQ(date[7], '-');
    EXPECT_NE(text.find(date.substr(8, 2)), std::string::npos) << path << ":" << line;
  }
}

TEST(Explain, UnreadableListsEveryLineNotRead) {
  Samples s;
  const Json doc = Json::parse(runOn(s.dir, {"--unreadable", "--json"}).out);
  const Json& lines = doc["unreadable"];
  ASSERT_EQ(lines.size(), doc["bad_line_count"].get<size_t>());
  ASSERT_GT(lines.size(), 5u);
  EXPECT_FALSE(doc.contains("calls"));
  std::set<std::string> reasons;
  for (const Json& u : lines) {
    const std::string path = u["fee_log"];
    const std::vector<std::string> log = logLines(readFile(s.dir, path));
    const size_t line = u["line"];
    ASSERT_LE(line, log.size());
    EXPECT_EQ(utf8Output(log[line - 1]), u["text"].get<std::string>()) << path << ":" << line;
    reasons.insert(u["reason"].get<std::string>());
  }
  // A header, modem noise (no format), ET.REC's lost month name, a line cut short.
  EXPECT_EQ(reasons, (std::set<std::string>{"no_format", "not_a_date", "cut_short"}));
}

TEST(Explain, EveryCsvIsOneTable) {
  Samples s;
  const Json status = Json::parse(runOn(s.dir, {"--json", "--days"}).out);
  const Json months = Json::parse(runOn(s.dir, {"--json", "--months"}).out);
  struct Case {
    const char* table;
    size_t rows;
    const char* firstColumn;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"--calls", status["access_count"].get<size_t>(), "date"},
           {"--unreadable", status["bad_line_count"].get<size_t>(), "fee_log"},
           {"--days", status["days"].size(), "date"},
           {"--months", months["months"].size(), "start"}}) {
    // -3 lists the logs read: on standard error, never among the rows.
    const ProgramResult r = runOn(s.dir, {"--csv", c.table, "-3"});
    EXPECT_NE(r.out.find(c.firstColumn), std::string::npos);
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << c.table;
    EXPECT_NE(r.err.find("WTERM.TEL"), std::string::npos) << c.table;
    const Json rows = csvRows(s.dir, r.out);
    ASSERT_EQ(rows.size(), c.rows + 1) << c.table;
    EXPECT_EQ(rows[0][0], c.firstColumn) << c.table;
    for (const Json& row : rows) EXPECT_EQ(row.size(), rows[0].size()) << c.table << row;
    // Dates as YYYY-MM-DD, numbers without separators.
    if (c.table != std::string("--unreadable")) {
      EXPECT_EQ(rows[1][0].get<std::string>().size(), 10u) << c.table;
      EXPECT_EQ(rows[1][0].get<std::string>()[4], '-') << c.table;
    }
  }
}

TEST(Explain, ScreenTablesLineUp) {
  Samples s;
  const Json doc = Json::parse(runOn(s.dir, {"--json"}).out);
  for (const bool utf8 : {false, true}) {
    std::map<std::string, std::string> env;
    if (utf8) env["YRN_ENCODING"] = "utf-8";
    const ProgramResult r = runOn(s.dir, {"--calls"}, env);
    EXPECT_EQ(r.exitCode, 1);
    const std::string sjis = utf8 ? screenBytes(r.out) : r.out;
    // The rows of the calls begin with their date, yy.mm.dd, and all end in
    // the same column, that of the yen they added.
    size_t rows = 0, width = 0;
    for (const std::string& line : logLines(sjis)) {
      if (line.size() < 9 || line[2] != '.' || line[5] != '.' || line[8] != ' ') continue;
      if (width == 0) width = line.size();
      EXPECT_EQ(line.size(), width) << readable(line);
      ++rows;
    }
    EXPECT_EQ(rows, doc["access_count"].get<size_t>());
    // The foot gives the screen's total with tax.
    const std::string total = std::to_string(doc["total_with_tax"].get<int>());
    EXPECT_NE(sjis.find("利用総額 (税込)"), std::string::npos);
    EXPECT_NE(sjis.find(" " + total + "\r\n"), std::string::npos);
  }
}

TEST(Explain, LinesAreNumberedAsInTheLogAndShownSafely) {
  ScratchDir dir;
  dir.write("samples/YRN.CFG", "YRN.CFG\r\n");
  // An empty line and a comment still take their numbers; a line of noise
  // that holds a terminal's control sequence is shown without it.
  dir.write("samples/WTERM.TEL", wtermLine(1994, 3, 2, 10, 30) + "\r\n\r\n;note\r\n" +
                                     "\x1b[2Jnoise\r\n" + wtermLine(1994, 3, 3, 11, 40) +
                                     "\r\n");
  const Json doc = Json::parse(runOn(dir, {"--calls", "--unreadable", "--json"}).out);
  ASSERT_EQ(doc["calls"].size(), 2u);
  EXPECT_EQ(doc["calls"][0]["line"], 1);
  EXPECT_EQ(doc["calls"][1]["line"], 5);
  EXPECT_EQ(doc["calls"][0]["network"], nullptr);
  EXPECT_EQ(doc["calls"][0]["logged_charge"], 30);
  ASSERT_EQ(doc["unreadable"].size(), 1u);
  EXPECT_EQ(doc["unreadable"][0]["line"], 4);
  EXPECT_EQ(doc["unreadable"][0]["text"], "\x1b[2Jnoise");

  const ProgramResult screen = runOn(dir, {"--calls", "--unreadable"});
  EXPECT_EQ(screen.out.find('\x1b'), std::string::npos);
  EXPECT_NE(screen.out.find("WTERM.TEL:4"), std::string::npos);
  EXPECT_NE(screen.out.find("?[2Jnoise"), std::string::npos);
  const ProgramResult csv = runOn(dir, {"--unreadable", "--csv"});
  EXPECT_EQ(csv.out.find('\x1b'), std::string::npos);
  EXPECT_NE(csv.out.find(",4,no_format,?[2Jnoise\n"), std::string::npos) << csv.out;
}

// Every line not read is told, however many stand between two calls and
// after the last one, in both forms and in the count.
TEST(Explain, EveryUnreadableLineInARowIsListed) {
  ScratchDir dir;
  dir.write("samples/YRN.CFG", "YRN.CFG\r\n");
  dir.write("samples/WTERM.TEL", "first\r\nsecond\r\n" + wtermLine(1994, 3, 2, 10, 30) +
                                     "\r\nthird\r\nfourth\r\n" +
                                     wtermLine(1994, 3, 3, 11, 40) + "\r\nlast\r\n");
  const Json doc = Json::parse(runOn(dir, {"--calls", "--unreadable", "--json"}).out);
  ASSERT_EQ(doc["calls"].size(), 2u);
  EXPECT_EQ(doc["calls"][0]["line"], 3);
  EXPECT_EQ(doc["calls"][1]["line"], 6);
  ASSERT_EQ(doc["bad_line_count"], 5);
  ASSERT_EQ(doc["unreadable"].size(), 5u);
  const int lines[] = {1, 2, 4, 5, 7};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(doc["unreadable"][i]["line"], lines[i]) << i;
  const ProgramResult csv = runOn(dir, {"--unreadable", "--csv"});
  EXPECT_NE(csv.out.find(",5,no_format,fourth\n"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find(",7,no_format,last\n"), std::string::npos) << csv.out;
}

TEST(Explain, TablesThatCannotBeWrittenTogetherStopTheRun) {
  Samples s;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--csv"}, {"--csv", "--json", "--calls"}, {"--csv", "--calls", "--unreadable"},
           {"--csv", "--months", "--days"}, {"--calls", "--months"}, {"--unreadable", "--days"},
           // Each of --oneline and --alert replaces the screen too.
           {"--calls", "--oneline"}, {"--unreadable", "--alert"},
           {"--csv", "--days", "--oneline"}, {"--alert=50", "--csv", "--calls"}}) {
    const ProgramResult r = runOn(s.dir, args);
    EXPECT_EQ(r.exitCode, 13) << args[0] << " " << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("yrn: --"), std::string::npos) << r.err;
  }
}

}  // namespace
