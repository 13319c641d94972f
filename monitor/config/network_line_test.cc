/*
 * Checks network lines at three levels: the class one field names, the entry one line gives, and
 * what a run of lines leaves in the settings. The first two call their functions directly. The
 * last goes through applyConfigurationLine, so that network lines and starred settings act on the
 * same Settings in the order given, which is what the fee tests depend on.
 */
#include "monitor/config/network_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace yrn {

namespace {

using Units = std::array<uint16_t, 3>;

// Applies the lines in order to fresh settings and keeps both the settings and the reading, so
// that a test can look at the outcome or feed in further lines.
struct Registered {
  Settings settings;
  ConfigReading reading;

  Registered(const Registered&) = delete;
  explicit Registered(std::initializer_list<const char*> lines) {
    // Cleared so that the first line of a test is not taken for the first line of a file.
    reading.firstLine = false;
    for (const char* line : lines) applyConfigurationLine(settings, line, reading);
  }
};

}  // namespace

// The order that counts is that of the rows in kNetworkClasses, not of the letters in the field:
// "QA" and "AQ" both give A, and "CB" gives C.
TEST(ClassOfField, TheLatestLetterOfTheOrderWins) {
  struct Case { const char* field; NetworkClass want; };
  for (const Case& c : std::initializer_list<Case>{
           {"1800", kClassTelephone}, {"", kClassTelephone},
           {"600Q", kClassDialQ2},    {"1200x", kClassOther},
           {"900S", kClassS},         {"1800A", kClassAsciiNet},
           {"1200T", kClassTtnet},    {"600b", kClassNiftyB},
           {"600C", kClassNiftyC},    {"QA", kClassAsciiNet},
           {"AQ", kClassAsciiNet},    {"A1800Q", kClassAsciiNet},
           {"CB", kClassNiftyC},      {"TA", kClassTtnet},
           // Second bytes of double-byte characters are not letters: ア is
           // 0x83 0x41 and ス 0x83 0x58.
           {"1800アクセス", kClassTelephone},
           {"1800ア単位A", kClassAsciiNet},
           // Half-width katakana are single bytes, none of them a letter.
           {"1800ｱｽｷｰ", kClassTelephone}}) {
    EXPECT_EQ(classOfField(c.field), c.want) << c.field;
  }
}

// The T stands in field 7, the third of the second group, so it names that group's class while its
// digits still give the unit 1200.
TEST(ParseNetworkLine, ThreeRateGroupsInLineOrder) {
  NetworkEntry e =
      parseNetworkLine("TTNet 1800 2400 2400 1200 1200 1200T 0 0 0");
  EXPECT_EQ(e.name, "TTNet");
  EXPECT_EQ(e.groups[0].unitTenths, (Units{1800, 2400, 2400}));
  EXPECT_EQ(e.groups[0].classCode, kClassTelephone);
  EXPECT_EQ(e.groups[1].unitTenths, (Units{1200, 1200, 1200}));
  EXPECT_EQ(e.groups[1].classCode, kClassTtnet);
  EXPECT_EQ(e.groups[2].unitTenths, (Units{0, 0, 0}));
  EXPECT_EQ(e.groups[2].classCode, kClassTelephone);
}

// The groups after the last that can price a call are not priced at all:
// a telephone group of no units prices nothing, a class of no units still
// puts the call in its sums.
TEST(ParseNetworkLine, GroupsThatPriceNothingAtTheEndAreLeftOut) {
  // Missing fields read as 0, which is why the PC-VAN line keeps one group. In the Odd line the
  // third group prices a call, so the two empty ones before it are counted too.
  struct Case { const char* line; uint8_t groups; };
  for (const Case& c : std::initializer_list<Case>{
           {"PC-VAN 1800 2400 2400", 1},
           {"TTNet 1800 2400 2400 1200 1200 1200T 0 0 0", 2},
           {"NIFTY-Serve 1800 2400 2400 0 0 0B", 2},
           {"Odd 0 0 0 0 0 0 600 900 1200", 3},
           {"Dead 0 0 0", 0}}) {
    EXPECT_EQ(parseNetworkLine(c.line).groupCount, c.groups) << c.line;
  }
}

// Quotes keep the blank inside the name, and a tab parts fields as a blank does. The two Q fields
// are fields 5 and 6, but the class is read from field 7, which this line lacks.
TEST(ParseNetworkLine, QuotedNamesUnitsWithTextAndMissingFields) {
  NetworkEntry e = parseNetworkLine(
      "'PC-VAN 東京'\t180秒 240秒 240秒  600Q 600q");
  EXPECT_EQ(e.name, "PC-VAN 東京");
  EXPECT_EQ(e.groups[0].unitTenths, (Units{180, 240, 240}));
  EXPECT_EQ(e.groups[1].unitTenths, (Units{600, 600, 0}));
  EXPECT_EQ(e.groups[1].classCode, kClassTelephone);  // its third field is empty
  EXPECT_EQ(e.groups[2].unitTenths, (Units{0, 0, 0}));

  NetworkEntry q = parseNetworkLine("DialQ2 1800 2400 2400 600 600 600Q");
  EXPECT_EQ(q.groups[1].classCode, kClassDialQ2);
}

// V is the 22nd letter, so the name ends there.
TEST(ParseNetworkLine, NamesAreCutTo22Bytes) {
  NetworkEntry e = parseNetworkLine("ABCDEFGHIJKLMNOPQRSTUVWXYZ 1800 2400 2400");
  EXPECT_EQ(e.name, "ABCDEFGHIJKLMNOPQRSTUV");
}

// Three groups of class A stand in these two lines, one in the first and two in the second, yet
// the fee of 2000 yen is added once.
TEST(ApplyNetworkLine, AsciiNetBaseFeeOncePerRun) {
  Registered r({"*他課金の合算 = yes", "ASCII 1800 2400 2400 0 0 1800A",
                "ASCII-2 1800 2400 2400 0 0 1800A 0 0 1800A"});
  EXPECT_TRUE(r.settings.classRegistered[kClassAsciiNet]);
  EXPECT_EQ(r.settings.baseCharge, 2000);
  EXPECT_FALSE(r.settings.classRegistered[kClassNiftyB]);
  EXPECT_EQ(r.settings.networks.size(), 2u);
}

// The same three settings in two orders. In the first the class is registered while summing is
// off, so its fee is never added, and the base charge is just the 1000 of the last line.
TEST(ApplyNetworkLine, BaseChargeOnlyWhenSummingIsAlreadyOn) {
  Registered late({"ASCII 1800 2400 2400 0 0 1800A", "*他課金の合算 = yes",
                   "*基本料金 = 1000"});
  EXPECT_TRUE(late.settings.classRegistered[kClassAsciiNet]);
  EXPECT_EQ(late.settings.baseCharge, 1000);

  // The fee raises the base charge off its default: a later *基本料金 no
  // longer acts.
  Registered early({"*他課金の合算 = yes", "ASCII 1800 2400 2400 0 0 1800A",
                    "*基本料金 = 1000"});
  EXPECT_EQ(early.settings.baseCharge, 2000);
}

// Class C shares the sums of B, so either letter sets the flag of B and a test of the flag of C
// would fail. The second line also has its letter in lower case and in the last group, field 10.
TEST(ApplyNetworkLine, NiftyServeByClassBOrC) {
  for (const char* line : {"NIFTY 1800 2400 2400 0 0 600B",
                           "NIFTY 1800 2400 2400 0 0 0 0 0 600c"}) {
    Registered r({line});
    EXPECT_TRUE(r.settings.classRegistered[kClassNiftyB]) << line;
    EXPECT_FALSE(r.settings.classRegistered[kClassAsciiNet]) << line;
  }
  Registered phone({"PC-VAN 1800 2400 2400"});
  EXPECT_FALSE(phone.settings.classRegistered[kClassNiftyB]);
}

TEST(ApplyNetworkLine, KeepsTheFirstHundred) {
  Registered r({});
  for (int i = 1; i <= 103; ++i) {
    applyConfigurationLine(r.settings, "NET" + std::to_string(i) + " 1800 0 0 0 0 1A",
                           r.reading);
  }
  // An assertion that ends the test, because back() below must not be called on an empty list.
  ASSERT_EQ(r.settings.networks.size(), kMaxNetworks);
  EXPECT_EQ(r.settings.networks.back().name, "NET100");
  EXPECT_EQ(r.reading.droppedNetworks, 3);
  EXPECT_TRUE(r.settings.classRegistered[kClassAsciiNet]);
}

}  // namespace yrn
