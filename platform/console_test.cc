#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace common {

namespace {

// Standard output turned into a pipe for the life of the object, so that a
// test sees what a console writes to it and when.
class PipedStandardOutput {
 public:
  PipedStandardOutput() {
    std::fflush(stdout);
    if (pipe(ends_) != 0) ADD_FAILURE() << "pipe";
    fcntl(ends_[0], F_SETFL, O_NONBLOCK);
    saved_ = dup(1);
    dup2(ends_[1], 1);
  }
  ~PipedStandardOutput() {
    dup2(saved_, 1);
    close(saved_);
    close(ends_[0]);
    close(ends_[1]);
  }
  // What the pipe holds now.
  std::string take() {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(ends_[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    return got;
  }

 private:
  int ends_[2] = {-1, -1};
  int saved_ = -1;
};

// A console on standard output as openConsole makes it for a pipe or a
// file (flushEachLine off) or a terminal (on), here without columns.
Console pipeConsole(ConsoleEncoding encoding, bool flushEachLine) {
  Console con;
  con.encoding = encoding;
  con.flushEachLine = flushEachLine;
  con.countColumns = false;
  return con;
}

// The bytes the lines give on standard output, written line by line or in
// blocks. A line that ends in "|" is written without its line end and
// the console flushed after it, as before a key is read.
std::string writtenOut(ConsoleEncoding encoding, bool flushEachLine,
                       const std::vector<std::string>& lines) {
  PipedStandardOutput out;
  Console con = pipeConsole(encoding, flushEachLine);
  for (const std::string& line : lines) {
    if (!line.empty() && line.back() == '|') {
      consoleWrite(con, line.substr(0, line.size() - 1));
      consoleFlush(con);
    } else {
      consoleWriteLine(con, line);
    }
  }
  consoleFlush(con);
  return out.take();
}

}  // namespace

TEST(Console, EncodingSettingIgnoresCase) {
  using E = ConsoleEncoding;
  EXPECT_EQ(encodingFromSetting("UTF-8", E::ShiftJis), E::Utf8);
  EXPECT_EQ(encodingFromSetting("utf8", E::ShiftJis), E::Utf8);
  EXPECT_EQ(encodingFromSetting("Shift_JIS", E::Utf8), E::ShiftJis);
  EXPECT_EQ(encodingFromSetting("SJIS", E::Utf8), E::ShiftJis);
  EXPECT_EQ(encodingFromSetting("cp932", E::Utf8), E::ShiftJis);
  EXPECT_EQ(encodingFromSetting("latin1", E::Utf8), E::Utf8);
  EXPECT_EQ(encodingFromSetting("", E::ShiftJis), E::ShiftJis);
}

TEST(Console, KnowsAUtf8LocaleByItsName) {
  struct Case { const char* locale; bool utf8; };
  for (const Case& c : std::initializer_list<Case>{
           {"ja_JP.UTF-8", true}, {"C.utf8", true}, {"en_US.UTF-8@euro", true},
           {"ja_JP.utf_8", true}, {"ja_JP.eucJP", false}, {"ja_JP.SJIS", false},
           {"ja_JP", false}, {"C", false}, {"POSIX", false}, {"", false},
           {"UTF-8", true}, {"ja_JP.UTF-16", false}}) {
    EXPECT_EQ(localeNamesUtf8(c.locale), c.utf8) << c.locale;
  }
}

TEST(Console, CapturesLinesWithCrLfAndReadsKeysToTheEnd) {
  std::string out;
  std::string keys = "y";
  Console con = captureConsole(&out, &keys);
  consoleWrite(con, "a");
  consoleWriteLine(con, "b");
  consoleLineEnd(con);
  EXPECT_EQ(out, "ab\r\n\r\n");
  EXPECT_EQ(consoleReadKey(con), 'y');
  EXPECT_EQ(consoleReadKey(con), -1);
}

TEST(Console, KnowsTheWidthOfTheLastLineEnded) {
  std::string out;
  Console con = captureConsole(&out);
  consoleWrite(con, "  \x1B[33m利用\x1B[0m");
  consoleWrite(con, "  |  ");
  EXPECT_EQ(con.column, 11u);
  consoleWriteLine(con, "x");
  EXPECT_EQ(con.lastLineWidth, 12u);
  consoleWriteLine(con);
  EXPECT_EQ(con.lastLineWidth, 0u);
}

TEST(Console, KeepsTheHintsOfACapturedRun) {
  std::string out;
  Console con = captureConsole(&out);
  con.program = "yrn";
  consoleWriteLine(con, "a");
  consoleHint(con, "the divider was not found");
  EXPECT_EQ(out, "a\r\n");
  EXPECT_EQ(con.hints, "yrn: the divider was not found\n");
}

TEST(Console, AConsoleWithoutBellDropsIt) {
  std::string out;
  Console con = captureConsole(&out);
  consoleWriteLine(con, " [\a 注 ]");
  con.bell = false;
  consoleWriteLine(con, " [\a 注 ]");
  EXPECT_EQ(out, " [\a 注 ]\r\n [ 注 ]\r\n");
  EXPECT_EQ(con.lastLineWidth, 7u);
}

TEST(Console, APipeGetsItsLinesInBlocks) {
  PipedStandardOutput out;
  Console con = pipeConsole(ConsoleEncoding::ShiftJis, false);
  consoleWriteLine(con, "Now counting...");
  consoleWritePieces(con, {"『", "NIFTY", "』は未登録のＮＥＴです。"});
  consoleLineEnd(con);
  EXPECT_EQ(out.take(), "");
  consoleFlush(con);
  EXPECT_EQ(out.take(), "Now counting...\r\n『NIFTY』は未登録のＮＥＴです。\r\n");

  // A full block goes out by itself, ending with a whole line.
  const std::string line(48, 'x');
  std::string all;
  for (int i = 0; i < 400; ++i) {
    consoleWriteLine(con, line);
    all += line + "\r\n";
  }
  const std::string first = out.take();
  EXPECT_GE(first.size(), 8192u);
  EXPECT_LT(first.size(), all.size());
  EXPECT_EQ(first.size() % 50, 0u);
  consoleFlush(con);
  EXPECT_EQ(first + out.take(), all);
}

// What goes out in a block is byte for byte what the same lines give one
// at a time: each line is converted on its own, so that marks of two
// lines never pair up.
TEST(Console, LinesInABlockGoOutAsTheyDoOneByOne) {
  using E = ConsoleEncoding;
  const std::string name =
      displayPath(reinterpret_cast<const char*>(u8"データ/ログ"));  // a UTF-8 name
  struct Case { E encoding; std::vector<std::string> lines; };
  for (const Case& c : std::initializer_list<Case>{
           {E::ShiftJis, {"『NIFTY』は未登録のＮＥＴです。", "", "abc"}},
           {E::ShiftJis, {"指定されたpath：" + name, "■『" + name + "』"}},
           // A stray open mark, UTF-8 bytes, and a stray close mark a line later.
           {E::ShiftJis, {"a\xFE\xC3\xA9", "\xFF b", "c"}},
           {E::ShiftJis, {"Now counting...|", " please wait a moment...", "x\xFE|", "\xC3\xA9\xFF"}},
           {E::Utf8, {"『NIFTY』は未登録のＮＥＴです。", "指定されたpath：" + name, "\x82", "end"}},
           {E::Utf8, {"a\xFE\xC3\xA9", "\xFF b", "cut \x82|", "\x40 rest"}},
       }) {
    EXPECT_EQ(writtenOut(c.encoding, false, c.lines), writtenOut(c.encoding, true, c.lines))
        << c.lines.front();
  }
  // The stray marks would pair up in one piece: the case above tells.
  EXPECT_NE(outputText("a\xFE\xC3\xA9\r\n\xFF b\r\n", E::ShiftJis, true),
            "a\xFE\xC3\xA9\r\n\xFF b\r\n");
}

TEST(Console, WritesPiecesAsOneText) {
  std::string out;
  Console con = captureConsole(&out);
  con.bell = false;
  consoleWritePieces(con, {"  \x1B[33m", "利用\a", "", "\x1B[0m", "  |"});
  consoleLineEnd(con);
  EXPECT_EQ(out, "  \x1B[33m利用\x1B[0m  |\r\n");
  EXPECT_EQ(con.lastLineWidth, 9u);
}

}  // namespace common
