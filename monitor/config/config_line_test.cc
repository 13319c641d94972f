#include "monitor/config/config_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace yrn {

namespace {

// The names of the networks that the lines, read as a whole file, register.
std::vector<std::string> networksOf(std::initializer_list<const char*> lines,
                                    int32_t* budget = nullptr) {
  Settings settings;
  ConfigReading reading;
  for (const char* line : lines) applyConfigurationLine(settings, line, reading);
  std::vector<std::string> names;
  for (const NetworkEntry& e : settings.networks) names.push_back(e.name);
  if (budget) *budget = settings.budget;
  return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(ConfigurationLine, KindsInTheirOrder) {
  // The first line is ignored unless it is a key line.
  EXPECT_EQ(networksOf({"YRN 設定", "PC-VAN 1800"}), Names{"PC-VAN"});
  EXPECT_EQ(networksOf({"", "YRN 設定"}), Names{"YRN"});
  EXPECT_EQ(networksOf({"; comment", "PC-VAN 1800", ";TTNet 1800"}),
            Names{"PC-VAN"});
  // A line that starts with a blank is no key line.
  EXPECT_EQ(networksOf({";", " *目標額 = 9000"}), Names{"*目標額"});
  // Blank lines are empty lines: a network of empty name would price
  // every call no other entry matches.
  EXPECT_EQ(networksOf({";", "   ", "\t \t", ""}), Names{});
  // A key line with nothing after the key is still a key line.
  EXPECT_EQ(networksOf({";", "*入力ﾌｧｲﾙ", "*加入ﾃﾚﾜｲｽﾞ"}), Names{});
}

TEST(ConfigurationLine, AKeyInTheFirstLineActs) {
  int32_t budget = 0;
  networksOf({"*目標額 = 8000", "*目標額 = 9000"}, &budget);
  EXPECT_EQ(budget, 8000);
}

// A line named like a key that is none still registers a network (or, in
// the first line, is a title), and says so, with the key nearest in
// spelling when one is near.
TEST(ConfigurationLine, ALineNamedLikeAKeyThatIsNoneIsSaid) {
  struct Case { std::vector<const char*> lines; Names networks; std::string warning; };
  for (const Case& c : std::initializer_list<Case>{
           {{";", "*目表額 = 100"}, {"*目表額"},
            "2: *目表額 is no key: the line registers a network named *目表額; the key "
            "nearest in spelling is *目標額"},
           {{";", "*parvox = sab_len"}, {"*parvox"},
            "2: *parvox is no key: the line registers a network named *parvox; the key "
            "nearest in spelling is *Parvox"},
           {{";", " *目標額 = 9000"}, {"*目標額"},
            "2: *目標額 stands after a blank, so it is no key: the line registers a network "
            "named *目標額"},
           {{";", "*目表額=100"}, {"*目表額=100"},
            "2: *目表額 is no key: the line registers a network named *目表額=100; the key "
            "nearest in spelling is *目標額"},
           {{";", "**********"}, {"**********"},
            "2: ********** is no key: the line registers a network named **********"},
           {{"*目表額 = 100"}, {},
            "1: *目表額 is no key: the first line is taken as a title; the key nearest in "
            "spelling is *目標額"},
           // A title that begins with "*" like no key is a title.
           {{"*** YRN.CFG ***"}, {}, ""},
       }) {
    Settings settings;
    ConfigReading reading;
    for (const char* line : c.lines) applyConfigurationLine(settings, line, reading);
    Names names;
    for (const NetworkEntry& e : settings.networks) names.push_back(e.name);
    EXPECT_EQ(names, c.networks) << c.lines.back();
    std::string warnings;
    for (const ConfigWarning& w : reading.warnings) {
      warnings += std::to_string(w.line) + ": " + w.text;
    }
    EXPECT_EQ(warnings, c.warning) << c.lines.back();
  }
}

// A network line of one field whose name holds full-width blanks: they
// part its fields. One whose rates follow blanks keeps its name whole.
TEST(ConfigurationLine, FullWidthBlanksPartANetworkLineWithoutRates) {
  Settings settings;
  ConfigReading reading;
  for (const char* line : {";", "NIFTY　1800　2400　2400　0　0　0B", "ﾆﾌﾃｨ　東京 1800 2400 2400"}) {
    applyConfigurationLine(settings, line, reading);
  }
  ASSERT_EQ(settings.networks.size(), 2u);
  EXPECT_EQ(settings.networks[0].name, "NIFTY");
  EXPECT_EQ(settings.networks[0].groups[0].unitTenths, (std::array<uint16_t, 3>{1800, 2400, 2400}));
  EXPECT_EQ(settings.networks[0].groups[1].classCode, kClassNiftyB);
  EXPECT_TRUE(settings.classRegistered[kClassNiftyB]);
  EXPECT_EQ(settings.networks[1].name, "ﾆﾌﾃｨ　東京");
  ASSERT_EQ(reading.warnings.size(), 1u);
  EXPECT_EQ(reading.warnings[0].line, 2);
  EXPECT_EQ(reading.warnings[0].text, "read as NIFTY 1800 2400 2400 0 0 0B");
}

TEST(IsBlankLine, BlanksAndTabsOnly) {
  struct Case { const char* line; bool want; };
  for (const Case& c : std::initializer_list<Case>{
           {"", true}, {" ", true}, {"\t  \t", true}, {" x", false},
           {"　", false}}) {  // the ideographic space is a character
    EXPECT_EQ(isBlankLine(c.line), c.want) << '"' << c.line << '"';
  }
}

}  // namespace yrn
