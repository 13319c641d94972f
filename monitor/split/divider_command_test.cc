/*
 * Checks the cut-off date and its text, the divider command built from settings and log path, and
 * the splitting of a command at its first blank. The command tests look at the pieces, and in part
 * at the message text, because the two are built separately. Nothing is run.
 */
#include "monitor/split/divider_command.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace yrn {
using namespace common;

TEST(CutOff, IsTheDayAfterTheClosedPeriod) {
  struct Case { MonthCalendar closed; uint8_t splitDay; const char* want; };
  // A split day of 1 moves on to the month after the end, across the year in December; 21 stays in
  // the end month. The last two rows lie either side of 2000: 20000101 has eight digits, 991221
  // six.
  for (const Case& c : std::initializer_list<Case>{
           {{{1993, 2, 1}, {1993, 2, 28}}, 1, "930301"},
           {{{1993, 12, 1}, {1993, 12, 31}}, 1, "940101"},
           {{{1993, 2, 21}, {1993, 3, 20}}, 21, "930321"},
           {{{1993, 12, 21}, {1994, 1, 20}}, 21, "940121"},
           {{{2026, 2, 1}, {2026, 2, 28}}, 1, "20260301"},
           {{{1999, 12, 1}, {1999, 12, 31}}, 1, "20000101"},
           {{{1999, 11, 21}, {1999, 12, 20}}, 21, "991221"},
       }) {
    EXPECT_EQ(cutOffText(cutOffDate(c.closed, c.splitDay)), c.want) << c.want;
  }
}

TEST(BuildDividerCommand, TextAndArgumentsFromTheSamePieces) {
  Settings s;
  s.dividerCommand = "C:\\BIN\\SAB_LEN.EXE -A";
  s.dividerCommandFields = {"C:\\BIN\\SAB_LEN.EXE", "-A"};
  s.splitDir = "A:\\";
  const DividerCommand c = buildDividerCommand(s, {1993, 3, 1}, "C:\\WTERM\\WTERM.TEL");
  EXPECT_EQ(c.text, "C:\\BIN\\SAB_LEN.EXE -A -P930301 C:\\WTERM\\WTERM.TEL A:\\");
  EXPECT_EQ(c.pieces, (std::vector<std::string>{"C:\\BIN\\SAB_LEN.EXE", "-A", "-P930301",
                                                "C:\\WTERM\\WTERM.TEL", "A:\\"}));
}

// The fields are taken over as they stand, so a program path with a blank remains one piece. In
// the text the same blank looks like any other separator, which is why only the pieces show the
// difference.
TEST(BuildDividerCommand, BlanksInsidePiecesNeverSplitThem) {
  Settings s;
  s.dividerCommand = "/opt/my tools/sab_len -E";
  s.dividerCommandFields = {"/opt/my tools/sab_len", "-E"};
  s.splitDir = "/old logs/";
  const DividerCommand c = buildDividerCommand(s, {2026, 3, 1}, "/my logs/WTERM.TEL");
  EXPECT_EQ(c.text, "/opt/my tools/sab_len -E -P20260301 /my logs/WTERM.TEL /old logs/");
  EXPECT_EQ(c.pieces, (std::vector<std::string>{"/opt/my tools/sab_len", "-E", "-P20260301",
                                                "/my logs/WTERM.TEL", "/old logs/"}));
}

// An unset splitDir and an empty one take different ways: unset falls back on the directory of the
// log's path, empty is used as it is.
TEST(BuildDividerCommand, WithoutSplitDirectoryTheLogsOwnDirectory) {
  Settings s;
  s.dividerCommand = "sab_len";
  s.dividerCommandFields = {"sab_len"};
  DividerCommand c = buildDividerCommand(s, {1993, 3, 1}, "logs/WTERM.TEL");
  EXPECT_EQ(c.text, "sab_len -P930301 logs/WTERM.TEL logs/");
  EXPECT_EQ(c.pieces.back(), "logs/");
  // A log of the current directory: the divider's own default, no argument.
  c = buildDividerCommand(s, {1993, 3, 1}, "WTERM.TEL");
  EXPECT_EQ(c.pieces, (std::vector<std::string>{"sab_len", "-P930301", "WTERM.TEL"}));
  // The empty split directory is the current directory too.
  s.splitDir = "";
  c = buildDividerCommand(s, {1993, 3, 1}, "logs/WTERM.TEL");
  EXPECT_EQ(c.pieces, (std::vector<std::string>{"sab_len", "-P930301", "logs/WTERM.TEL"}));
}

// With no fields set, the words come from the command string: sab_len and -A become two pieces.
TEST(BuildDividerCommand, CommandWithoutFieldsIsSplitAtBlanks) {
  Settings s;
  s.dividerCommand = "sab_len -A";
  s.splitDir = "out/";
  const DividerCommand c = buildDividerCommand(s, {1993, 3, 1}, "WTERM.TEL");
  EXPECT_EQ(c.pieces, (std::vector<std::string>{"sab_len", "-A", "-P930301", "WTERM.TEL", "out/"}));
}

// Only the first blank separates; later ones stay in the arguments. Text without a blank is all
// program, and empty text gives two empty parts.
TEST(SplitCommandLine, AtTheFirstBlank) {
  struct Case { const char* text; const char* program; const char* arguments; };
  for (const Case& c : std::initializer_list<Case>{
           {"SAB_LEN.EXE", "SAB_LEN.EXE", ""},
           {"SAB_LEN.EXE -A -P930301", "SAB_LEN.EXE", "-A -P930301"},
           {"", "", ""},
       }) {
    const CommandLineParts parts = splitCommandLine(c.text);
    EXPECT_EQ(parts.program, c.program);
    EXPECT_EQ(parts.arguments, c.arguments);
  }
}

}  // namespace yrn
