/*
 * Checks which usage lines appear and how a single one is laid out. The first test goes through
 * the settings and view() to see the selection; the second hands writeRatioLine a line filled by
 * hand, so only the formatting counts.
 */
#include "monitor/screen/usage_ratios.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "monitor/screen/screen_test_support.h"

namespace yrn {

using namespace common;

TEST(UsageRatios, TheFirstFiveAlwaysTheNetworkLinesOnRequest) {
  // The three low bits of flags stand for the three optional lines, so the eight rounds cover each
  // combination and show that no switch affects another's line.
  for (int flags = 0; flags < 8; ++flags) {
    CapturedScreen cm;
    cm.m.settings.classRegistered[kClassAsciiNet] = flags & 1;
    cm.m.settings.classRegistered[kClassNiftyB] = flags & 2;
    cm.m.settings.showOtherCharges = flags & 4;
    writeUsageRatios(cm.pager, cm.view());
    const std::string& out = cm.out;
    auto has = [&out](const char* label) {
      return out.find(label) != std::string::npos;
    };
    EXPECT_TRUE(has("　深夜割引の利用率  :"));
    EXPECT_TRUE(has(" ﾃﾚｼﾞｮｰｽﾞ帯の利用率 :"));
    EXPECT_TRUE(has(" ﾀﾞｲﾔﾙＱ２ の利用率 :"));
    EXPECT_TRUE(has(" TTNet割引帯の利用率:"));
    EXPECT_TRUE(has(" ＴＴＮｅｔ の利用率:"));
    EXPECT_EQ(has(" ASCII-NET の利用率 :"), (flags & 1) != 0);
    EXPECT_EQ(has(" NiftyServeの利用率 :"), (flags & 2) != 0);
    EXPECT_EQ(has(" その他課金の利用率 :"), (flags & 4) != 0);
  }
}

TEST(UsageRatios, LineAgainstTheUsageWithoutBaseCharge) {
  struct Case { uint16_t count; int32_t amount; const char* line; };
  for (const Case& c : std::initializer_list<Case>{
           {9, 1240,
            "　深夜割引の利用率  :   ９回 [   1240 円] 全体の[ 26%]:######･ ･ "
            "+ ･ ･ ･ ･ +"},
           // Counts above 99 and amounts of 8 digits in ASCII, never cut.
           {99, 0,
            "　深夜割引の利用率  : ９９回 [      0 円] 全体の[  0%]:+ ･ ･ ･ ･ "
            "+ ･ ･ ･ ･ +"},
           {100, 12345678,
            "　深夜割引の利用率  :  100回 [12345678 円] 全体の[134%]:#########"
            "############"},
       }) {
    CapturedScreen cm;
    UsageLine line;
    line.amount = c.amount;
    line.count = c.count;
    // 1240 of 4820 is 25.7%, written as 26% with six of the bar's 21 columns filled; an amount of
    // 0 fills none.
    line.ratio = usageRatio(c.amount, 4820);  // the usage beyond the base charge
    writeRatioLine(cm.pager, "　深夜割引の利用率  :", line, kBarPlain);
    EXPECT_EQ(cm.out, screenText(c.line) + "\r\n");
  }
}

}  // namespace yrn
