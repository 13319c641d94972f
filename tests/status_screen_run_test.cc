// Whole runs of yrn over realistic months, the screens compared byte for
// byte with fixtures written as UTF-8 (turned into Shift-JIS and CR LF).
#include <gtest/gtest.h>

#include <locale.h>

#include <cwchar>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

// The lines of an output, without their CR LF (Shift-JIS) or LF (UTF-8).
std::vector<std::string> linesOf(const std::string& out) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    const size_t cut = end > at && out[end - 1] == '\r' ? end - 1 : end;
    lines.push_back(out.substr(at, cut - at));
    at = end + 1;
  }
  return lines;
}

// The text without its escape sequences (ESC [ ... m) and bells.
std::string shownPart(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\a') continue;
    if (text[i] == '\x1b') {
      i = text.find('m', i);
      continue;
    }
    shown += text[i];
  }
  return shown;
}

// Columns of UTF-8 text on a terminal as glibc's wcwidth() counts them in a
// UTF-8 locale: by East Asian Width, wide and full-width characters two
// columns, ambiguous ones one, as tmux and most terminals draw them.
size_t terminalColumns(const std::string& utf8) {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  const locale_t previous = uselocale(locale);
  const std::string shown = shownPart(utf8);
  std::mbstate_t state{};
  size_t columns = 0;
  for (size_t at = 0; at < shown.size();) {
    wchar_t c = 0;
    const size_t length = std::mbrtowc(&c, shown.data() + at, shown.size() - at, &state);
    if (length == 0 || length > shown.size()) {
      columns += 1000;  // no UTF-8: never equal
      break;
    }
    columns += static_cast<size_t>(std::max(wcwidth(c), 0));
    at += length;
  }
  uselocale(previous);
  return columns;
}

void expectScreen(const ProgramResult& result, const std::string& fixture,
                  int exitCode) {
  EXPECT_EQ(result.exitCode, exitCode);
  const std::string want = screenBytes(sourceFile("tests/fixtures/" + fixture));
  EXPECT_EQ(result.out, want) << readable(result.out);
}

}  // namespace

// All nine sample logs with the sample YRN.CFG and its networks, on the
// evening of the last day of the logs: today's spending is over its limit.
TEST(StatusScreenRun, TheSampleMonthPlainAndInColour) {
  const std::string examples = std::string(YRN_SOURCE_DIR) + "/examples/";
  ProgramRun run;
  run.clock = "1994-03-20 21:00:00";
  run.args = {"-C" + examples, "-P-", examples};
  expectScreen(runProgram(run), "screen_samples_plain.txt", 1);
  run.args = {"-C" + examples, "-P", examples};
  expectScreen(runProgram(run), "screen_samples_colour.txt", 1);
}

// Three logs of different formats without networks, a period from the
// 21st, the last day of the period at 23:30: within today's limit.
TEST(StatusScreenRun, ThreeLogsWithoutNetworksOnTheLastDay) {
  ScratchDir dir;
  for (const char* name : {"WTERM.TEL", "KT.TEL", "MOBAR.TEL", "YRN.CFG"}) {
    dir.write(name, sourceFile(std::string("tests/fixtures/three_logs/") + name));
  }
  ProgramRun run;
  run.clock = "1994-03-20 23:30:00";
  run.workDir = dir.dir;
  run.args = {"-C./", "-P-", "./"};
  expectScreen(runProgram(run), "screen_three_logs_plain.txt", 0);
}

// In UTF-8 output every line of the screen takes as many columns as its
// Shift-JIS bytes, and the "|" of each two-cell line stands where it does in
// Shift-JIS: ▲, ■, ∥ and the like take one column there, so each is followed
// by a blank.
TEST(StatusScreenRun, EveryLineTakesItsShiftJisColumnsInUtf8) {
  const std::string examples = std::string(YRN_SOURCE_DIR) + "/examples/";
  for (const std::vector<std::string>& form :
       {std::vector<std::string>{"-P-"}, {"-P"}, {"-L"}, {"-L", "-P"}}) {
    ProgramRun run;
    run.clock = "1994-03-20 21:00:00";
    run.args = {"-C" + examples, examples};
    run.args.insert(run.args.end(), form.begin(), form.end());
    run.env["YRN_ENCODING"] = "sjis";
    const std::vector<std::string> sjis = linesOf(runProgram(run).out);
    run.env["YRN_ENCODING"] = "utf-8";
    const std::vector<std::string> utf8 = linesOf(runProgram(run).out);
    ASSERT_EQ(utf8.size(), sjis.size()) << form.back();
    ASSERT_GT(sjis.size(), 30u);
    bool sawTriangle = false;
    for (size_t i = 0; i < sjis.size(); ++i) {
      SCOPED_TRACE(form.back() + " line " + std::to_string(i) + ": " + readable(sjis[i]));
      sawTriangle = sawTriangle || sjis[i].find("▲") != std::string::npos;
      EXPECT_EQ(terminalColumns(utf8[i]), shownPart(sjis[i]).size());
      const size_t bar = sjis[i].find("  |");
      if (bar != std::string::npos) {
        EXPECT_EQ(terminalColumns(utf8[i].substr(0, utf8[i].find("  |"))),
                  shownPart(sjis[i].substr(0, bar)).size());
      }
    }
    EXPECT_TRUE(sawTriangle || form.back() == "-P");
  }
}
