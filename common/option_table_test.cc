#include "common/option_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace common {
namespace {

enum class Sets { Number, Switch, Config, NoConfig, Help, Json, File, Moment, Mode, Shares };

using TestOption = Option<Sets>;

constexpr TestOption kRows[] = {
    {"M", "", OptionValue::AttachedNumber, "n", Sets::Number, "a number"},
    {"K", "", OptionValue::OnOff, "", Sets::Switch, "a switch"},
    {"C", "", OptionValue::Attached, "path", Sets::Config, "from path"},
    {"C", "", OptionValue::Alone, "", Sets::Config, "found as usual"},
    {"C", "", OptionValue::Off, "", Sets::NoConfig, "none"},
    {"H?", "", OptionValue::None, "", Sets::Help, "help"},
    {"", "json", OptionValue::None, "", Sets::Json, "JSON"},
    {"", "chart", OptionValue::Next, "FILE", Sets::File, "a file"},
    {"", "date", OptionValue::Next, "MOMENT", Sets::Moment, "a moment"},
    {"", "split", OptionValue::Equals, "ask|yes|no", Sets::Mode, "a choice"},
    {"", "alert", OptionValue::Optional, "P1,P2", Sets::Shares, "shares"},
};
constexpr std::span<const TestOption> kTable{kRows};
static_assert(eachSpeltOnce(kTable));

// The settings' names in the readings below.
const char* const kNames[] = {"number", "switch", "config", "noconfig", "help",
                              "json",   "file",   "moment", "mode",     "shares"};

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
           // Or the text after "=".
           {{"--chart=x.svg", "--chart=a=b", "--chart"}, "file=x.svg file=a=b file!"},
           {{"--date", "1994-03-20", "--date=1994", "--date"},
            "moment=1994-03-20 moment=1994 moment!"},
           {{"--split=yes", "--split=", "--split", "no", "--splitting", "--split"},
            "mode=yes mode= mode=no ?--splitting mode!"},
           // A value only after "=": the next argument stands on its own.
           {{"--alert", "logs/", "--alert=50,80", "--alert="},
            "shares= path:logs/ shares=50,80 shares="},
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

// The error that stops a run and the hints of a run that goes on, as the
// program writes them after its name.
TEST(OptionTable, SaysWhatIsAmissInACommandLine) {
  struct Case { std::vector<std::string> args; std::string error; std::vector<std::string> hints; };
  const std::string list = "; prog --help lists every option";
  for (const Case& c : std::initializer_list<Case>{
           {{"-M12", "--json", "--chart", "-X", "--date=1"}, "", {}},
           // Long options of no row, or spelt with a value they do not take.
           {{"--jsn"}, "--jsn: no such option; prog --help lists every option", {}},
           {{"--Json", "x"}, "--Json: no such option (--json?)" + list, {}},
           {{"--spli=yes"}, "--spli=yes: no such option (--split?)" + list, {}},
           {{"--splitting"}, "--splitting: no such option (--split?)" + list, {}},
           {{"--d"}, "--d: no such option (--date?)" + list, {}},
           {{"--"}, "", {"--: no such option, ignored" + list}},
           {{"---"}, "---: no such option" + list, {}},
           {{"--json=1"}, "--json=1: --json takes no value", {}},
           // A long option without its value, or with an empty one.
           {{"--chart"}, "--chart needs a value: --chart FILE", {}},
           {{"--chart="}, "--chart needs a value: --chart FILE", {}},
           {{"--date", ""}, "--date needs a value: --date MOMENT", {}},
           {{"-X", "--split"}, "--split needs a value: --split=ask|yes|no", {}},
           // The first error is the one said, and no hint with it.
           {{"-X", "--jsn", "--json=1"}, "--jsn: no such option" + list, {}},
           // Letters of no row, and a lone "-", are ignored.
           {{"-X", "/z9", "--", "-"}, "",
            {"-X: no such option, ignored" + list, "/z9: no such option, ignored" + list,
             "--: no such option, ignored" + list, "-: no option letter, ignored"}},
           // A number standing apart from its letter.
           {{"-M", "9000", "-m", "$1F", "-M", "x9", "-M1", "2", "-K", "3"}, "",
            {"-M 9000: a value follows its letter without a blank (-M9000); "
             "this -M has none and 9000 is a path",
             "-m $1F: a value follows its letter without a blank (-m$1F); "
             "this -m has none and $1F is a path"}},
           {{"-M"}, "", {}},
           // The value of --chart is no argument of its own.
           {{"--chart", "-X", "--chart", "--jsn", "--date", "-M", "9"}, "", {}}}) {
    const CommandLineSlips slips = commandLineSlips(kTable, std::span(c.args), "prog");
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(slips.error, c.error) << shown;
    EXPECT_EQ(slips.hints, c.hints) << shown;
  }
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
           {"P", "", OptionValue::AttachedNumber, "yymmdd", "-Pyymmdd"},
           {"", "date", OptionValue::Next, "MOMENT", "--date MOMENT"},
           {"", "split", OptionValue::Equals, "ask|yes|no", "--split=ask|yes|no"},
           {"", "alert", OptionValue::Optional, "P1,P2", "--alert[=P1,P2]"}}) {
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
