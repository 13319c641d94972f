#include "platform/output_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace common {

namespace {

// u8 literals keep their UTF-8 bytes; plain literals are Shift-JIS.
std::string utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

}  // namespace

// A line with a name in it, as each output shows it.
TEST(OutputText, ShowsANameInTheOutputsEncoding) {
  struct Case {
    std::string name;       // the system's bytes
    std::string shiftJis;   // the line in Shift-JIS output
    std::string utf8;       // the line in UTF-8 output
  };
  for (const Case& c : std::initializer_list<Case>{
           {"logs/WTERM.TEL", "計測 FILE : logs/WTERM.TEL",
            utf8(u8"計測 FILE : logs/WTERM.TEL")},
           // A UTF-8 name: converted for Shift-JIS, as it is for UTF-8.
           {utf8(u8"ログ/WTERM.TEL"), "計測 FILE : ログ/WTERM.TEL",
            utf8(u8"計測 FILE : ログ/WTERM.TEL")},
           // A character Shift-JIS lacks.
           {utf8(u8"한/W.TEL"), "計測 FILE : ?/W.TEL", utf8(u8"計測 FILE : 한/W.TEL")},
           // A Shift-JIS name of an old disk, as before.
           {"ﾛｸﾞ/料金.TEL", "計測 FILE : ﾛｸﾞ/料金.TEL",
            utf8(u8"計測 FILE : ﾛｸﾞ/料金.TEL")},
       }) {
    const std::string line = "計測 FILE : " + displayPath(c.name);
    EXPECT_EQ(outputText(line, ConsoleEncoding::ShiftJis, true), c.shiftJis);
    EXPECT_EQ(outputText(line, ConsoleEncoding::Utf8, false), c.utf8);
  }
}

TEST(OutputText, LeavesBytesAloneThatHoldNoMarkedName) {
  // A fee-log line may hold any byte; marks around no UTF-8 name are no
  // marks.
  for (const std::string& text : {std::string("\xFE" "abc" "\xFF"),
                                  std::string("a\xFE" "\x83\x8D"),
                                  std::string("\xFF" "x\xFE")}) {
    EXPECT_EQ(outputText(text, ConsoleEncoding::ShiftJis, true), text);
  }
  // Two names and a padded character between them.
  const std::string line = displayPath(utf8(u8"古い/")) + "▲" + displayPath(utf8(u8"新/"));
  EXPECT_EQ(outputText(line, ConsoleEncoding::Utf8, true), utf8(u8"古い/▲ 新/"));
  EXPECT_EQ(outputText(line, ConsoleEncoding::ShiftJis, true), "古い/▲新/");
}

TEST(AdvanceColumns, CountsShiftJisColumnsOfWhatIsShown) {
  struct Case { std::string text; size_t end; size_t widest; };
  for (const Case& c : std::initializer_list<Case>{
           {"", 0, 0},
           {"  利用総額:", 11, 11},
           {"\x1B[30;47m ＹＲＮ \x1B[0m\a", 8, 8},
           {"[more]\b \b\b \b", 4, 6},
           {"abc\r\nde", 2, 3},
           {displayPath(utf8(u8"ログ/")), 5, 5},
       }) {
    size_t column = 0;
    EXPECT_EQ(advanceColumns(c.text, column), c.widest) << c.text;
    EXPECT_EQ(column, c.end) << c.text;
  }
}

}  // namespace common
