#include "divider/command_line.h"

#include <gtest/gtest.h>

namespace sab_len {
using namespace common;

TEST(ReadCommandLine, TakesOptionsAndPathsInAnyOrder) {
  DividerSettings s;
  EXPECT_EQ(readCommandLine(s, {"WTERM.TEL", "-a", "/p920301", "out", "third", "-X", "-"}),
            CommandLineEnd::Run);
  EXPECT_EQ(s.cutOff, "920301");
  EXPECT_TRUE(s.packSplit);
  EXPECT_FALSE(s.dropSplit);
  EXPECT_EQ(s.inputLog, "WTERM.TEL");
  EXPECT_EQ(s.outputDir, "out/");
}

TEST(ReadCommandLine, KeepsTheValueAndTheSeparatorAsGiven) {
  DividerSettings s;
  readCommandLine(s, {"-Pabc", "-e", "/home/me/WTERM.TEL", "A:\\ARC"});
  EXPECT_EQ(s.cutOff, "abc");
  EXPECT_TRUE(s.dropSplit);
  EXPECT_EQ(s.inputLog, "/home/me/WTERM.TEL");
  EXPECT_EQ(s.outputDir, "A:\\ARC\\");
  readCommandLine(s, {"-P"});
  EXPECT_EQ(s.cutOff, "");
}

TEST(ReadCommandLine, NeverCutsAPath) {
  const std::string log = "/" + std::string(300, 'l') + "/WTERM.TEL";
  const std::string dir = "/tmp/" + std::string(300, 'd');
  DividerSettings s;
  readCommandLine(s, {log, dir});
  EXPECT_EQ(s.inputLog, log);
  EXPECT_EQ(s.outputDir, dir + "/");
}

TEST(ReadCommandLine, StopsAtTheScreens) {
  struct Case { std::vector<std::string> args; CommandLineEnd want; bool drop; };
  for (const Case& c : std::initializer_list<Case>{
           {{"-E", "-?", "x"}, CommandLineEnd::Usage, true},
           {{"-?", "-E"}, CommandLineEnd::Usage, false},
           {{"/h"}, CommandLineEnd::Usage, false},
           {{"-!", "-E"}, CommandLineEnd::Version, false}}) {
    DividerSettings s;
    EXPECT_EQ(readCommandLine(s, c.args), c.want) << c.args[0];
    EXPECT_EQ(s.dropSplit, c.drop) << c.args[0];
  }
}

}  // namespace sab_len
