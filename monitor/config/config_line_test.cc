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

TEST(IsBlankLine, BlanksAndTabsOnly) {
  struct Case { const char* line; bool want; };
  for (const Case& c : std::initializer_list<Case>{
           {"", true}, {" ", true}, {"\t  \t", true}, {" x", false},
           {"　", false}}) {  // the ideographic space is a character
    EXPECT_EQ(isBlankLine(c.line), c.want) << '"' << c.line << '"';
  }
}

}  // namespace yrn
