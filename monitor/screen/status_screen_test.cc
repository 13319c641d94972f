/*
 * Checks the status screen as the exact bytes that reach the console. realisticMonth fills a
 * CapturedScreen's records, view() works out the figures for a chosen day, and showStatusScreen
 * draws them into the captured string. That string is compared whole with two complete screens, or
 * cut up by linesOf so that single lines can be checked by index. Records and settings have to be
 * in place before view() is called, because the figures are computed there. The expected texts
 * write ESC as ^[ and the bell as ^G, and screenText turns them into the real output.
 */
#include "monitor/screen/status_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "monitor/screen/screen_test_support.h"

namespace yrn {

using namespace common;

namespace {

const std::string kBorder = "ﾛ" + std::string(76, '-') + "ﾛ";
const std::string kRule = " " + std::string(76, '-');

// Cuts the output at each CR LF and drops the pair. Text after the last pair is not returned, so
// the check at the end fails if there is any; without it an unfinished last line would go
// unnoticed. The blank line that opens the screen is index 0, which puts the border at 1, the
// header at 2 and 3 and its rule at 4.
std::vector<std::string> linesOf(const std::string& out) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = out.find("\r\n", at)) != std::string::npos;
       at = end + 2) {
    lines.push_back(out.substr(at, end - at));
  }
  EXPECT_EQ(at, out.size()) << "output ends inside a line";
  return lines;
}

// A month from 21 February to 20 March 1994 seen on 10 March: a budget of
// 8000 yen with a base charge of 500, the TeleJozu 2000 course and
// TeleWise 10, ASCII-NET registered and three unreadable lines.
void realisticMonth(ScreenState& m) {
  Settings& s = m.settings;
  s.budget = 8000;
  s.baseCharge = 500;
  // The plan names choose the table rows that get the star: 2000 and 10 in the expected screens.
  s.teleJozuPlan = "2000";
  s.teleWisePlan = "10";
  s.showCallableTime = true;
  // Registration adds the sixth ratio line; the first five are written without it.
  s.classRegistered[kClassAsciiNet] = true;
  // The flags go by row: the first and last of the four bring in the 2000 and 8000 rows, and the
  // two in the middle stay out.
  s.teleJozuTables = {true, false, false, true};
  s.teleWiseTables = {true, true};
  m.calendar = {{1994, 2, 21}, {1994, 3, 20}};
  MonthTotals& t = m.totals;
  t.accessCount = 42;
  // The amounts are before tax and have to agree with each other by hand: 5140 + 180 = 5320. With
  // 3% tax, cut to whole yen, 5140 becomes the 5294 and 5320 the 5479 used in the limits below.
  // The divisor 11 counts today and the ten days after it, and 10 only the days after it.
  t.beforeToday = 5140;
  t.today = 180;
  t.total = 5320;
  t.todayLimit = 246;     // (8000 − 5294) / 11
  t.tomorrowLimit = 252;  // (8000 − 5479) / 10
  t.bands[kLateNightBand].amount = 1240;
  t.bands[kLateNightBand].count = 9;
  t.bands[kTeleJozuBand].amount = 2350;
  t.bands[kTeleJozuBand].count = 17;
  // The same as the total without the base charge, 5320 − 500 = 4820, which is also what the ratio
  // lines are measured against.
  t.teleWiseAmount = 4820;
  t.teleWiseCount = 40;
  t.classes[kClassAsciiNet].amount = 880;
  t.classes[kClassAsciiNet].count = 6;
  t.badLineCount = 3;
  // One time for each distance on the screen, nearest first, running down the columns of the
  // block: 1080 seconds appear as 18:00, 540 as 9:00 and the last, 48, as 0:48.
  m.callable.seconds = {1080, 540, 270, 180, 135, 108, 90, 72, 54, 48};
}

constexpr Date kMarch10{1994, 3, 10};

// Many figures can be traced back to realisticMonth. The tax is 3% of 5320, 159.6 cut to 159, and
// today's 180 becomes 185. The late-night band has 1240 of 4820, or 26%. TeleJozu 2000 saves 2000
// − 1750 = 250 and 15% of the 350 yen above 2000, cut to 52, together 302; 2350 − 302 leaves 2048
// to pay. The month's total with that saving is 5320 − 302 = 5018, with tax 5168. The forecast of
// 8240 is 7500 of usage and 500 of base charge, plus 3%.
const char* const kPlainScreen =
    "\n"
    "ﾛ----------------------------------------------------------------------------ﾛ\n"
    "   ＹＲＮ version 1.49d    [94年 3月10日]  計測開始日 最終access 計測終了日 \n"
    "   Presented by VELKORAN   [ 残り１０日 ]   94.02.21～ 94.03.10 ～94.03.20\n"
    " ----------------------------------------------------------------------------\n"
    "   全アクセス 回 数 :         ４２回  |  １ｶ月当りの目標額 :        8000 円\n"
    "    基　本　料　金  :       ５００円  |   消　費　税　額   :         159 円\n"
    "    利　用　総　額  :     ５４７９円  |  明日の 利用限度額 :         252 円\n"
    "  今月の 利用予想額 :        8240 円  |   TJを含む利用総額 :     ５１６８円\n"
    "   TJを含む消費税額 :         150 円  |   TWを含む利用総額 :     ５５４９円\n"
    "   TWを含む消費税額 :         161 円  |======================================\n"
    " ----------------------------------------------------------------------------\n"
    "   本日の利用限度額 :       ２４６円  |  本 日 の 利 用 額 :       １８５円\n"
    " ----------------------------------------------------------------------------\n"
    " 現在の通話可能時間 : [平日料金適用日] [昼間料金]\n"
    " 区域内[    18:00 ]  30km[     3:00 ]   80km[     1:30 ]   160km[     0:54 ]\n"
    "   隣接[     9:00 ]  40km[     2:15 ]  100km[     1:12 ] 越160km[     0:48 ]\n"
    "   20km[     4:30 ]  60km[     1:48 ]【 残 り 使用可能料金 :         ６０円】\n"
    " ----------------------------------------------------------------------------\n"
    "　深夜割引の利用率  :   ９回 [   1240 円] 全体の[ 26%]:######･ ･ + ･ ･ ･ ･ +\n"
    " ﾃﾚｼﾞｮｰｽﾞ帯の利用率 : １７回 [   2350 円] 全体の[ 49%]:##########+ ･ ･ ･ ･ +\n"
    " ﾀﾞｲﾔﾙＱ２ の利用率 :   ０回 [      0 円] 全体の[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +\n"
    " TTNet割引帯の利用率:   ０回 [      0 円] 全体の[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +\n"
    " ＴＴＮｅｔ の利用率:   ０回 [      0 円] 全体の[  0%]:+ ･ ･ ･ ･ + ･ ･ ･ ･ +\n"
    " ASCII-NET の利用率 :   ６回 [    880 円] 全体の[ 18%]:####･ ･ ･ + ･ ･ ･ ･ +\n"
    " ---------------------------------------------------------------------------- \n"
    "『 ﾃﾚｼﾞｮｰｽﾞ利用総額 :        2350 円』\n"
    " - 加 入 種 別 -- 定額料 --TJ割引額--15％引額--割引合計--請求金額--月末予想-\n"
    " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][o  250円][    52円][   302円][  2048円][  3260円]\n"
    "   ﾃﾚｼﾞｮｰｽﾞ8000:[  6850円][ -4500円][     0円][ -4500円][+ 6850円][+ 6850円]\n"
    " ---------------------------------------------------------------------------- \n"
    " - 加 入 種 別 -- 定額料 -- 利用額 --月末通予--TW割引額--請求金額--月末割予-\n"
    " * テレワイズ10:[   550円][  4820円][  7500円][   -60円][  4890円][  7300円]\n"
    "   テレワイズ15:[  1550円][  4820円][  7500円][  -827円][  5647円][+ 7930円]\n"
    "ﾛ---------------------------- [^G 注：判読不能データが     3個存在しました ] --ﾛ\n";

// The same month with escape sequences. Without them this text has the columns of the plain one,
// apart from two marks: the bars show their filled part by background colour instead of #, so 26%
// colours the first six columns, and the last TeleWise 15 cell is marked by colour alone, while
// the TeleJozu 8000 cells keep their plus sign. A change to a figure or label has to be made in
// both texts.
const char* const kColourScreen =
    "\n"
    "ﾛ----------------------------------------------------------------------------ﾛ\n"
    "  ^[30;47m ＹＲＮ version 1.49d  ^[0m  [94年 3月10日]  計測開始日 最終access 計測終了日 \n"
    "  ^[30;47m Presented by VELKORAN ^[0m  [ 残り１０日 ]   94.02.21～^[30;47m 94.03.10 ^[0m～94.03.20\n"
    " ----------------------------------------------------------------------------\n"
    "   全アクセス 回 数 :         ４２回  |  １ｶ月当りの目標額 :^[32m        8000 ^[0m円\n"
    "    基　本　料　金  :^[32m       ５００^[0m円  |   消　費　税　額   :^[33m         159^[0m 円\n"
    "    利　用　総　額  :^[36m     ５４７９^[0m円  |  明日の 利用限度額 :^[35m         252 ^[0m円\n"
    "  今月の 利用予想額 :^[33m        8240 ^[0m円  |   TJを含む利用総額 :^[36m     ５１６８^[0m円\n"
    "   TJを含む消費税額 :^[31m         150^[0m 円  |   TWを含む利用総額 :^[36m     ５５４９^[0m円\n"
    "   TWを含む消費税額 :^[31m         161^[0m 円  |======================================\n"
    " ----------------------------------------------------------------------------\n"
    "   本日の利用限度額 :^[33m       ２４６^[0m円  |  本 日 の 利 用 額 :^[31m       １８５^[0m円\n"
    " ----------------------------------------------------------------------------\n"
    " 現在の通話可能時間 : [^[33m平日料金適用日^[0m] [^[33m昼間料金^[0m]\n"
    " 区域内[    18:00 ]  30km[     3:00 ]   80km[     1:30 ]   160km[     0:54 ]\n"
    "   隣接[     9:00 ]  40km[     2:15 ]  100km[     1:12 ] 越160km[     0:48 ]\n"
    "   20km[     4:30 ]  60km[     1:48 ]【 残 り 使用可能料金 :^[36m         ６０^[0m円】\n"
    " ----------------------------------------------------------------------------\n"
    "　深夜割引の利用率  :   ９回 [   1240 円] 全体の[ 26%]:^[30;46m+ ･ ･ ^[30;44m･ ･ + ･ ･ ･ ･ +^[0m\n"
    " ﾃﾚｼﾞｮｰｽﾞ帯の利用率 : １７回 [   2350 円] 全体の[ 49%]:^[30;46m+ ･ ･ ･ ･ ^[30;44m+ ･ ･ ･ ･ +^[0m\n"
    " ﾀﾞｲﾔﾙＱ２ の利用率 :   ０回 [      0 円] 全体の[  0%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m\n"
    " TTNet割引帯の利用率:   ０回 [      0 円] 全体の[  0%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m\n"
    " ＴＴＮｅｔ の利用率:   ０回 [      0 円] 全体の[  0%]:^[30;44m+ ･ ･ ･ ･ + ･ ･ ･ ･ +^[0m\n"
    " ASCII-NET の利用率 :   ６回 [    880 円] 全体の[ 18%]:^[30;46m+ ･ ^[30;44m･ ･ ･ + ･ ･ ･ ･ +^[0m\n"
    " ---------------------------------------------------------------------------- \n"
    "『 ﾃﾚｼﾞｮｰｽﾞ利用総額 :        2350 円』\n"
    " - 加 入 種 別 -- 定額料 --TJ割引額--15％引額--割引合計--請求金額--月末予想-\n"
    " * ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円][o  250円][    52円][   302円][  2048円][  3260円]\n"
    "   ﾃﾚｼﾞｮｰｽﾞ8000:[  6850円][^[37;41m -4500円^[0m][     0円][^[37;41m -4500円^[0m][^[37;41m+ 6850円^[0m][^[37;41m+ 6850円^[0m]\n"
    " ---------------------------------------------------------------------------- \n"
    " - 加 入 種 別 -- 定額料 -- 利用額 --月末通予--TW割引額--請求金額--月末割予-\n"
    " * テレワイズ10:[   550円][  4820円][  7500円][^[37;41m   -60円^[0m][  4890円][  7300円]\n"
    "   テレワイズ15:[  1550円][  4820円][  7500円][^[37;41m  -827円^[0m][  5647円][^[37;41m  7930円^[0m]\n"
    "ﾛ---------------------------- [^G^[30;43m 注：判読不能データが     3個存在しました ^[0m] --ﾛ\n";

}  // namespace

TEST(StatusScreen, ARealisticMonthInPlainOutput) {
  CapturedScreen cm;
  realisticMonth(cm.m);
  showStatusScreen(cm.pager, cm.view(kMarch10));
  EXPECT_EQ(cm.out, screenText(kPlainScreen));
}

TEST(StatusScreen, ARealisticMonthInColour) {
  CapturedScreen cm;
  realisticMonth(cm.m);
  // The only setting that differs from the plain test, so a difference between the two screens
  // comes from escDisplay.
  cm.m.settings.escDisplay = true;
  showStatusScreen(cm.pager, cm.view(kMarch10));
  EXPECT_EQ(cm.out, screenText(kColourScreen));
}

TEST(StatusScreen, LinesOfTheCellsAndBarsKeepTheirWidths) {
  CapturedScreen cm;
  realisticMonth(cm.m);
  showStatusScreen(cm.pager, cm.view(kMarch10));
  const std::vector<std::string> lines = linesOf(cm.out);
  for (size_t i : {5u, 6u, 7u, 8u, 9u, 12u}) EXPECT_EQ(lines[i].size(), 75u);
  // Eleven budget cells leave the last one alone on its line. The filler has 38 equals signs where
  // a cell has 36 columns, hence 77.
  EXPECT_EQ(lines[10].size(), 77u);
  // The six ratio lines, the five standing ones and ASCII-NET.
  for (size_t i = 19; i <= 24; ++i) EXPECT_EQ(lines[i].size(), 76u) << i;
  for (size_t i = 27; i <= 33; ++i) {
    // Index 30 is the wide rule between the two discount tables, 78 columns like the one at 25;
    // the others in the range are table headings and rows.
    if (i != 30) {
      EXPECT_EQ(lines[i].size(), 76u) << i;
    }
  }
  EXPECT_EQ(lines[25].size(), 78u);
}

// The count leaves today out: 15 March to 20 March is 5 days. From 28 February it is 20, as
// February 1994 has 28 days. Two full-width digits fill the four columns, and a single one gets
// two blanks in front.
TEST(StatusScreen, DaysLeftInAFieldOfFourFullWidthColumns) {
  struct Case { Date today; const char* line2; };
  for (const Case& c : std::initializer_list<Case>{
           {{1994, 3, 15},
            "   Presented by VELKORAN   [ 残り  ５日 ]   94.02.21～ 94.03.15 "
            "～94.03.20"},
           {{1994, 3, 5},
            "   Presented by VELKORAN   [ 残り１５日 ]   94.02.21～ 94.03.05 "
            "～94.03.20"},
           {{1994, 2, 28},
            "   Presented by VELKORAN   [ 残り２０日 ]   94.02.21～ 94.02.28 "
            "～94.03.20"},
       }) {
    CapturedScreen cm;
    cm.m.calendar = {{1994, 2, 21}, {1994, 3, 20}};
    showStatusScreen(cm.pager, cm.view(c.today));
    EXPECT_EQ(linesOf(cm.out)[3], screenText(c.line2));
  }
}

// The period's start and end lie in different years, so each date must use its own: 99 for the
// start and 00 for today and the end. From 5 to 20 January leaves 15 days.
TEST(StatusScreen, HeaderAcrossTheYearEnd) {
  CapturedScreen cm;
  cm.m.calendar = {{1999, 12, 21}, {2000, 1, 20}};
  showStatusScreen(cm.pager, cm.view({2000, 1, 5}));
  const std::vector<std::string> lines = linesOf(cm.out);
  EXPECT_EQ(lines[2], screenText("   ＹＲＮ version 1.49d    [00年 1月 5日]  "
                                 "計測開始日 最終access 計測終了日 "));
  EXPECT_EQ(lines[3], screenText("   Presented by VELKORAN   [ 残り１５日 ]   "
                                 "99.12.21～ 00.01.05 ～00.01.20"));
}

TEST(StatusScreen, WithEverySwitchOffTheRatiosFollowTheHeaderRule) {
  CapturedScreen cm;
  cm.m.calendar = {{1994, 3, 1}, {1994, 3, 31}};
  // Thirteen switches, set by position.
  cm.m.settings.displaySwitches = {false, false, false, false, false,
                                   false, false, false, false, false,
                                   false, false, false};
  showStatusScreen(cm.pager, cm.view({1994, 3, 10}));
  const std::vector<std::string> lines = linesOf(cm.out);
  // Blank line, border, two header lines, rule, five ratio lines and the closing border make 11.
  // No network is registered, no table is asked for and no bad line is counted, so nothing else is
  // added.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[4], kRule);
  EXPECT_EQ(lines[5].substr(0, 21), screenText("　深夜割引の利用率  :"));
  EXPECT_EQ(lines[9].substr(0, 21), screenText(" ＴＴＮｅｔ の利用率:"));
  EXPECT_EQ(lines[10], kBorder);
}

TEST(StatusScreen, GroupsAndRulesFollowTheSwitches) {
  // Lines between the header rule and the first ratio line.
  auto middle = [](const std::string& out) {
    std::vector<std::string> lines = linesOf(out);
    std::vector<std::string> kept;
    for (size_t i = 5; i < lines.size(); ++i) {
      if (lines[i].starts_with(screenText("　深夜割引"))) break;
      kept.push_back(lines[i]);
    }
    return kept;
  };
  const std::string filler = "  |" + std::string(38, '=');

  {  // Only the today group: no rule after the empty budget group.
    CapturedScreen cm;
    cm.m.calendar = {{1994, 3, 1}, {1994, 3, 31}};
    DisplaySwitches& s = cm.m.settings.displaySwitches;
    // The list fills the switches by position, and the last two are today's limit and usage. A
    // switch added to the struct before them would shift what is turned on here.
    s = {false, false, false, false, false, false, false,
         false, false, false, false, true,  true};
    showStatusScreen(cm.pager, cm.view({1994, 3, 10}));
    const std::vector<std::string> lines = middle(cm.out);
    // One line with both cells and the rule below it. A rule for the empty budget group would make
    // it three.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with(screenText("   本日の利用限度額 :")));
    EXPECT_EQ(lines[1], kRule);
  }
  {  // An even budget group has no filler; one today cell has one.
    CapturedScreen cm;
    cm.m.calendar = {{1994, 3, 1}, {1994, 3, 31}};
    DisplaySwitches& s = cm.m.settings.displaySwitches;
    s = {true, true, false, false, false, false, false,
         false, false, false, false, false, true};
    showStatusScreen(cm.pager, cm.view({1994, 3, 10}));
    const std::vector<std::string> lines = middle(cm.out);
    // The budget pair, its rule, the single today cell with its filler, and the closing rule.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 75u);
    EXPECT_EQ(lines[1], kRule);
    // Today's usage is the right-hand cell when both are on; with the limit off it moves to the
    // left.
    EXPECT_TRUE(lines[2].starts_with(screenText("  本 日 の 利 用 額 :")));
    EXPECT_TRUE(lines[2].ends_with(filler));
    EXPECT_EQ(lines[3], kRule);
  }
  {  // Callable time alone: its block between two rules, no cells.
    CapturedScreen cm;
    cm.m.calendar = {{1994, 3, 1}, {1994, 3, 31}};
    cm.m.settings.showCallableTime = true;
    cm.m.settings.displaySwitches = {false, false, false, false, false,
                                     false, false, false, false, false,
                                     false, false, false};
    showStatusScreen(cm.pager, cm.view({1994, 3, 10}));
    const std::vector<std::string> lines = middle(cm.out);
    // Four lines of the block and the rule after it; the rule before it is the header's, which
    // middle leaves out.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].starts_with(screenText(" 現在の通話可能時間 :")));
    EXPECT_EQ(lines[4], kRule);
  }
}

// The warning needs both a count above zero and showBadData; otherwise the border stays plain, in
// colour too. The count is set to the right in five columns, so 12 gets three blanks and 12345
// fills the field.
TEST(StatusScreen, FooterWarnsOfUnreadableLines) {
  struct Case {
    uint16_t count;
    bool showBadData;
    bool colour;
    const char* footer;
  };
  for (const Case& c : std::initializer_list<Case>{
           {0, true, true,
            "ﾛ----------------------------------------------------------------------------ﾛ"},
           // Turned off: the plain border and no bell.
           {12, false, true,
            "ﾛ----------------------------------------------------------------------------ﾛ"},
           {12, true, false,
            "ﾛ---------------------------- [^G 注：判読不能データが    12個存在しました ] --ﾛ"},
           {12345, true, true,
            "ﾛ---------------------------- [^G^[30;43m 注：判読不能データが 12345"
            "個存在しました ^[0m] --ﾛ"},
       }) {
    CapturedScreen cm;
    cm.m.calendar = {{1994, 3, 1}, {1994, 3, 31}};
    cm.m.totals.badLineCount = c.count;
    cm.m.settings.showBadData = c.showBadData;
    cm.m.settings.escDisplay = c.colour;
    showStatusScreen(cm.pager, cm.view({1994, 3, 10}));
    EXPECT_EQ(linesOf(cm.out).back(), screenText(c.footer)) << c.count;
    // Searches the whole output, so a bell written anywhere else on the screen would fail the
    // cases without a warning.
    EXPECT_EQ(cm.out.find('\a') != std::string::npos,
              c.count != 0 && c.showBadData);
  }
}

TEST(StatusScreen, EveryLineIsAPagerStep) {
  CapturedScreen cm;
  realisticMonth(cm.m);
  cm.pager.keyWait = true;
  // Far more than the 35 lines of this screen, so no page end comes in between and the counter can
  // reach the full number. A line written to the console past the pager would be in the output but
  // not in the count.
  cm.pager.pageLength = 1000;
  showStatusScreen(cm.pager, cm.view(kMarch10));
  EXPECT_EQ(cm.pager.linesSincePause,
            static_cast<int16_t>(linesOf(cm.out).size()));
}

}  // namespace yrn
