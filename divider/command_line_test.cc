/*
 * Checks how argument lists become settings, without touching a console or a log. The table test
 * puts the outcome of each list into one line of words, and the others look at single fields where
 * order, separators, length or an early stop matter. A case may depend on the disk, since an
 * argument such as "/h" is an option only while no file has that name.
 */
#include "divider/command_line.h"

#include <gtest/gtest.h>

namespace sab_len {
using namespace common;

namespace {

// What a command line gave, in words: each setting that is not its default
// and the screen asked for.
std::string settingsGiven(const std::vector<std::string>& args) {
  // Starts from the defaults, so that each word in the result comes from the arguments of this
  // call.
  DividerSettings s;
  const CommandLineEnd end = readCommandLine(s, args);
  std::string out;
  const auto add = [&out](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
  if (!s.cutOff.empty()) add("cut=" + s.cutOff);
  if (s.dropSplit) add("drop");
  if (s.packSplit) add("pack");
  if (!s.inputLog.empty()) add("log=" + s.inputLog);
  if (!s.outputDir.empty()) add("out=" + s.outputDir);
  if (end == CommandLineEnd::Usage) add("usage");
  if (end == CommandLineEnd::Version) add("version");
  return out;
}

}  // namespace

TEST(ReadCommandLine, EveryOptionOfTheTableAndWhatItSets) {
  struct Case { std::vector<std::string> args; const char* want; };
  // The order within a list matters: "-?" ends the reading before "-A", so "pack" is absent, and
  // the bare "-P" takes back the date before it.
  for (const Case& c : std::initializer_list<Case>{
           {{}, ""},
           {{"-P930301", "WTERM.TEL", "out"}, "cut=930301 log=WTERM.TEL out=out/"},
           {{"/p19930301", "-e", "-a"}, "cut=19930301 drop pack"},
           {{"-P930301", "-P"}, ""},
           // Options of no row are ignored; an empty argument is a path.
           {{"--help", "--version", "-X", "-", "--", "a"}, "log=a"},
           {{"", "b"}, "out=b/"},
           {{"-E", "-?", "-A"}, "drop usage"},
           {{"-h", "-!"}, "usage"},
           {{"-!", "-E"}, "version"}}) {
    EXPECT_EQ(settingsGiven(c.args), c.want) << ::testing::PrintToString(c.args);
  }
  EXPECT_TRUE(asksForHelpList({"-?", "x", "--help"}));
  // Only the exact spelling counts: a value, an extra letter or a single dash makes it something
  // else.
  EXPECT_FALSE(asksForHelpList({"-?", "--help=1", "--helps", "-help"}));
}

TEST(ReadCommandLine, TakesOptionsAndPathsInAnyOrder) {
  DividerSettings s;
  // "-X" and "-" are passed over without using up a path's place, and "third" finds both places
  // taken.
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
  // The log begins with "/" but is a path, as it holds a second "/". The value "abc" is kept,
  // since judging the date is left to checkCutOff.
  readCommandLine(s, {"-Pabc", "-e", "/home/me/WTERM.TEL", "A:\\ARC"});
  EXPECT_EQ(s.cutOff, "abc");
  EXPECT_TRUE(s.dropSplit);
  EXPECT_EQ(s.inputLog, "/home/me/WTERM.TEL");
  EXPECT_EQ(s.outputDir, "A:\\ARC\\");
  // Reads into the same settings again: only the cut-off is given, so only it changes, here to
  // empty.
  readCommandLine(s, {"-P"});
  EXPECT_EQ(s.cutOff, "");
}

TEST(ReadCommandLine, NeverCutsAPath) {
  // This log path has 311 characters and the directory 305, both beyond the 255 bytes that count
  // in a log line.
  const std::string log = "/" + std::string(300, 'l') + "/WTERM.TEL";
  const std::string dir = "/tmp/" + std::string(300, 'd');
  DividerSettings s;
  readCommandLine(s, {log, dir});
  EXPECT_EQ(s.inputLog, log);
  EXPECT_EQ(s.outputDir, dir + "/");
}

TEST(ReadCommandLine, StopsAtTheScreens) {
  // `drop` shows where the reading stopped: it is true only when "-E" stands before the option
  // that asks for the screen.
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
