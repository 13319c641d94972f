#include "common/option_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace common {
namespace {

enum class Sets { Number, Switch, Config, NoConfig, Help, Json, File, Moment, Mode };

using TestOption = Option<Sets>;

constexpr TestOption kRows[] = {
    {"M", "", OptionValue::Attached, "n", Sets::Number, "a number"},
    {"K", "", OptionValue::OnOff, "", Sets::Switch, "a switch"},
    {"C", "", OptionValue::Attached, "path", Sets::Config, "from path"},
    {"C", "", OptionValue::Alone, "", Sets::Config, "found as usual"},
    {"C", "", OptionValue::Off, "", Sets::NoConfig, "none"},
    {"H?", "", OptionValue::None, "", Sets::Help, "help"},
    {"", "json", OptionValue::None, "", Sets::Json, "JSON"},
    {"", "chart", OptionValue::Next, "FILE", Sets::File, "a file"},
    {"", "date", OptionValue::NextOrEquals, "MOMENT", Sets::Moment, "a moment"},
    {"", "split", OptionValue::Equals, "ask|yes|no", Sets::Mode, "a choice"},
};
constexpr std::span<const TestOption> kTable{kRows};
static_assert(eachSpeltOnce(kTable));

// The settings' names in the readings below.
const char* const kNames[] = {"number", "switch", "config", "noconfig", "help",
                              "json",   "file",   "moment", "mode"};

// Every argument as the table reads it, one word each: "number=12" for an
// option and its value, "file!" for a value missing, "?-Z" for an option of
// no row, "path:x" for a path.
std::string readings(const std::vector<std::string>& args) {
  std::string out;
  for (size_t at = 0; at < args.size();) {
    const OptionArgument<Sets> read = readArgument(kTable, args, at);
    if (!out.empty()) out += ' ';
    switch (read.kind) {
      case ArgumentKind::Path: out += "path:" + args[at]; break;
      case ArgumentKind::Unknown: out += "?" + args[at]; break;
      case ArgumentKind::Option:
        out += kNames[static_cast<int>(read.option->setting)];
        out += read.valueMissing ? "!" : "=" + std::string(read.value);
        break;
    }
    at = read.next;
  }
  return out;
}

}  // namespace

TEST(OptionTable, ReadsEachArgumentByTheTable) {
  struct Case { std::vector<std::string> args; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {{"-M12", "-m", "/m$1F"}, "number=12 number= number=$1F"},
           // A letter option's value is the rest of its argument.
           {{"-K", "-k+", "-K-", "-Kx"}, "switch= switch=+ switch=- switch=x"},
           // -C alone and -C- are forms of their own, before -C of any value.
           {{"-Ca:\\cct\\", "-C", "-c-", "-C-x", "/C-"},
            "config=a:\\cct\\ config= noconfig=- noconfig=-x noconfig=-"},
           {{"-H", "/?", "-hx"}, "help= help= help=x"},
           // Options of no row; a lone "-" has no letter.
           {{"-Z9", "-", "--", "--jsonx", "--json=1", "--Json", "-J"},
            "?-Z9 ?- ?-- ?--jsonx ?--json=1 ?--Json ?-J"},
           // The next argument is the value, whatever it looks like.
           {{"--chart", "-C-", "--json"}, "file=-C- json="},
           {{"--chart", "--chart", "x"}, "file=--chart path:x"},
           {{"--chart=x.svg", "--chart"}, "?--chart=x.svg file!"},
           {{"--date", "1994-03-20", "--date=1994", "--date"},
            "moment=1994-03-20 moment=1994 moment!"},
           {{"--split=yes", "--split=", "--split", "no", "--splitting"},
            "mode=yes mode= mode! path:no ?--splitting"},
           {{"WTERM.TEL", "", "logs/", "/nonexistent/dir"},
            "path:WTERM.TEL path: path:logs/ path:/nonexistent/dir"}}) {
    EXPECT_EQ(readings(c.args), c.want) << ::testing::PrintToString(c.args);
  }
}

TEST(OptionTable, HoldsAnOptionOnlyWhereItIsNoValue) {
  EXPECT_TRUE(holdsOption(kTable, std::vector<std::string>{"x", "--json"}, Sets::Json));
  EXPECT_TRUE(holdsOption(kTable, std::vector<std::string>{"--date=--json", "--json"}, Sets::Json));
  EXPECT_FALSE(holdsOption(kTable, std::vector<std::string>{"--chart", "--json"}, Sets::Json));
  EXPECT_FALSE(holdsOption(kTable, std::vector<std::string>{"--date", "--json"}, Sets::Json));
  EXPECT_FALSE(holdsOption(kTable, std::vector<std::string>{"--json=1"}, Sets::Json));
}

TEST(OptionTable, FindsRowsThatCouldNeverBeReached) {
  const auto check = [](std::initializer_list<TestOption> rows) {
    return eachSpeltOnce(std::span<const TestOption>(rows.begin(), rows.size()));
  };
  const TestOption help = {"H?", "", OptionValue::None, "", Sets::Help, ""};
  const TestOption json = {"", "json", OptionValue::None, "", Sets::Json, ""};
  EXPECT_TRUE(check({help, json}));
  EXPECT_FALSE(check({help, {"?", "", OptionValue::Attached, "", Sets::Number, ""}}));
  EXPECT_FALSE(check({json, {"", "json", OptionValue::Next, "", Sets::File, ""}}));
  EXPECT_FALSE(check({{"h", "", OptionValue::None, "", Sets::Help, ""}}));  // never matched
  EXPECT_FALSE(check({{"", "", OptionValue::None, "", Sets::Help, ""}}));
  EXPECT_FALSE(check({{"J", "json", OptionValue::None, "", Sets::Json, ""}}));
  EXPECT_FALSE(check({{"C", "", OptionValue::Off, "", Sets::NoConfig, ""},
                      {"C", "", OptionValue::Off, "", Sets::Config, ""}}));
}

TEST(OptionTable, SpellsEachOptionAsTheHelpListShowsIt) {
  struct Case { std::string_view letters, longName; OptionValue value; std::string_view name; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {"M", "", OptionValue::Attached, "n", "-Mn"},
           {"K", "", OptionValue::OnOff, "", "-K -K+ -K-"},
           {"C", "", OptionValue::Alone, "", "-C"},
           {"C", "", OptionValue::Off, "", "-C-"},
           {"?H", "", OptionValue::None, "", "-? -H"},
           {"", "json", OptionValue::None, "", "--json"},
           {"", "chart", OptionValue::Next, "FILE", "--chart FILE"},
           {"", "date", OptionValue::NextOrEquals, "MOMENT", "--date MOMENT"},
           {"", "split", OptionValue::Equals, "ask|yes|no", "--split=ask|yes|no"}}) {
    EXPECT_EQ(optionSpelling(c.letters, c.longName, c.value, c.name), c.want) << c.want;
  }
  EXPECT_EQ(optionChoices("ask|yes|no"), (std::vector<std::string_view>{"ask", "yes", "no"}));
  EXPECT_EQ(optionChoices("a||b"), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_TRUE(optionChoices("FILE").empty());
}

TEST(OptionTable, ListsTwoShortEntriesOnALine) {
  const std::vector<OptionListEntry> entries = {
      {"-Mn", "monthly budget n yen"},
      {"-Bn", "base charge n yen"},
      {"-Tn", "a text of exactly 24 byt"},     // still half a line
      {"-L", "a text of exactly 25 byte"},     // more than half
      {"-1", "short"},
      {"--chart FILE", "a spelling too long"},  // alone, two blanks after it
      {"-2", "short"},
      {"-3", "last, alone"},
  };
  EXPECT_EQ(optionListLines(entries, OptionListLayout{}),
            (std::vector<std::string>{
                "  -Mn         monthly budget n yen      -Bn         base charge n yen",
                "  -Tn         a text of exactly 24 byt",
                "  -L          a text of exactly 25 byte",
                "  -1          short",
                "  --chart FILE  a spelling too long",
                "  -2          short                     -3          last, alone",
            }));
  // The right half may set its texts closer.
  EXPECT_EQ(optionListLines(std::span(entries).subspan(6), OptionListLayout{12, 4}),
            (std::vector<std::string>{"  -2          short                     -3  last, alone"}));
  EXPECT_EQ(optionListLines(kTable, OptionListLayout{})[0],
            "  -Mn         a number                  -K -K+ -K-  a switch");
}

}  // namespace common
