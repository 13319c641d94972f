/*
 * Runs lines of YRN.CFG through applyConfigurationLine and checks what each key leaves in the
 * settings and which warnings it adds. A Configured holds one Settings and one ConfigReading, and
 * its lines act in the order given, so a case with two lines shows whether the first or the last
 * wins. Out-of-range numbers, keys with no value and full lists are part of the expected behaviour
 * and are pinned with exact results. The later tests compare the warning texts word for word, so a
 * reworded message fails here even when the settings come out right.
 */
#include "monitor/config/config_keys.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "monitor/config/config_line.h"

namespace yrn {

namespace {

// A run's records after the lines were read, in order, as lines of a file
// below its first line.
struct Configured {
  // Starts from the defaults, which many tests rely on: some keys act only while their setting
  // still holds its default.
  Settings settings;
  // Carries state from line to line: the line number that warnings quote, the counts of dropped
  // entries and the line where each single path was given.
  ConfigReading reading;

  Configured(const Configured&) = delete;
  explicit Configured(std::initializer_list<const char*> lines) {
    // With firstLine left true, a first line that is no key would be taken as a title and dropped;
    // with it false such a line registers a network. Line numbers still start at 1, as lineNumber
    // is raised before each line is read.
    reading.firstLine = false;
    for (const char* line : lines) applyConfigurationLine(settings, line, reading);
  }
  Settings& s() { return settings; }
};

}  // namespace

// A value is taken only while the setting holds its default, 5000 for the budget and 0 for the
// base charge. So 12000 then 8000 keeps 12000, but 5000 then 8000 gives 8000, since writing the
// default looks the same as writing nothing. A 0 leaves the budget alone. Numbers wrap at 16 bits:
// 70000 becomes 4464 and -1 becomes 65535.
TEST(ConfigKeys, BudgetAndBaseChargeActOnlyWhileDefault) {
  struct Case { std::vector<const char*> lines; int32_t budget; int32_t base; };
  for (const Case& c : std::initializer_list<Case>{
           {{"*目標額 = 12000", "*目標額 = 8000"}, 12000, 0},
           {{"*目標額 = 0", "*目標額 = 8000"}, 8000, 0},
           {{"*目標額 = 5000", "*目標額 = 8000"}, 8000, 0},
           {{"*目標額 = abc"}, 5000, 0},
           {{"*目標額 = 70000"}, 70000 - 65536, 0},
           {{"*目標額 = -1"}, 65535, 0},
           {{"*目標額"}, 5000, 0},
           {{"*基本料金 = 1500", "*基本料金 = 900"}, 5000, 1500},
           {{"*基本料金 = 0", "*基本料金 = 900"}, 5000, 900}}) {
    Configured cfg({});
    for (const char* line : c.lines) {
      applyConfigurationLine(cfg.settings, line, cfg.reading);
    }
    EXPECT_EQ(cfg.s().budget, c.budget) << c.lines[0];
    EXPECT_EQ(cfg.s().baseCharge, c.base) << c.lines[0];
    // A line that is not recognised as a key would register a network, so an empty list shows that
    // the key was taken even where its value changed nothing.
    EXPECT_TRUE(cfg.s().networks.empty()) << c.lines[0];
  }
}

// The default rate is 3, and a line acts only while the rate is 3. A rate of 0 counts as set, so 0
// then 8 stays 0. Numbers beyond 0 to 255 are refused, not wrapped: 256 leaves 3. A missing value
// also leaves 3, or the 7 after it could not act.
TEST(ConfigKeys, TaxTakesZeroTo255WhileStillThree) {
  struct Case { const char* first; const char* second; int want; };
  for (const Case& c : std::initializer_list<Case>{
           {"*消費税 = 300", "", 3},
           {"*消費税 = 0", "*消費税 = 8", 0},
           {"*消費税 = 5", "*消費税 = 8", 5},
           {"*消費税 = 3", "*消費税 = 8", 8},
           {"*消費税 = 255", "", 255},
           {"*消費税 = 256", "", 3},
           {"*消費税 = -1", "", 3},
           {"*消費税 =", "*消費税 = 7", 7}}) {
    // An empty second line is blank, so it changes nothing and the case tests the first line
    // alone.
    Configured cfg({c.first, c.second});
    EXPECT_EQ(cfg.s().taxRate, c.want) << c.first << " / " << c.second;
  }
}

// The key takes either a day number or a month/day date. Dates are collected in the order of the
// lines, not of the calendar (12/01 stands before 10/31), with the month padded to two digits. The
// month of the last date, 10, does not end up in startDay.
TEST(ConfigKeys, StartDayOrExplicitStartDates) {
  Configured day({"*集計開始日 = 21"});
  EXPECT_EQ(day.s().startDay, 21);
  EXPECT_TRUE(day.s().startDates.empty());

  Configured empty({"*集計開始日"});
  EXPECT_EQ(empty.s().startDay, 0);

  Configured dates({"*集計開始日 = 1/20", "*集計開始日 = 4/15",
                    "*集計開始日 = 12/1", "*集計開始日 = 10/31"});
  EXPECT_EQ(dates.s().startDay, 1);
  EXPECT_EQ(dates.s().startDates,
            (std::vector<std::string>{"01/20", "04/15", "12/01", "10/31"}));
}

TEST(ConfigKeys, StartDatesKeepTheFirstTwelve) {
  Configured cfg({});
  for (int month = 1; month <= 14; ++month) {
    applyConfigurationLine(
        cfg.settings, "*集計開始日 = " + std::to_string(month) + "/21", cfg.reading);
  }
  // Stops the test here on a wrong size, as back() on an empty vector is undefined.
  ASSERT_EQ(cfg.s().startDates.size(), 12u);
  EXPECT_EQ(cfg.s().startDates.back(), "12/21");
  // The 13th and 14th lines find the list full; they are counted, so that the loss can be reported
  // once at the end of the file.
  EXPECT_EQ(cfg.reading.droppedStartDates, 2);
}

TEST(ConfigKeys, SmallNumbers) {
  Configured cfg({"*分割開始日 = 25", "*分割開始日 = 0", "*接続時間 = 30"});
  EXPECT_EQ(cfg.s().splitDay, 25);
  EXPECT_EQ(cfg.s().connectAllowance, 30);

  // Both numbers are kept modulo 256, so 300 gives 44. The missing value then sets the connect
  // allowance to 0, whereas in the lines above a 0 for the split day leaves the 25 in place.
  Configured wide({"*分割開始日 = 300", "*接続時間 = 300", "*接続時間 ="});
  EXPECT_EQ(wide.s().splitDay, 300 - 256);
  EXPECT_EQ(wide.s().connectAllowance, 0);
}

// Once on, these switches stay on: a later NO has no effect, so the order of the lines does not
// matter. A key with no value does not turn the switch on.
TEST(ConfigKeys, SwitchesThatOnlyTurnOn) {
  Configured no({"*入力待ち = NO"});
  EXPECT_FALSE(no.s().keyWait);

  Configured yes({"*入力待ち = yes", "*入力待ち = NO"});
  EXPECT_TRUE(yes.s().keyWait);

  Configured empty({"*入力待ち"});
  EXPECT_FALSE(empty.s().keyWait);

  Configured others({"*その他の課金 = on", "*他課金の合算 = 1",
                     "*液晶MODE = yes", "*液晶MODE = no"});
  EXPECT_TRUE(others.s().showOtherCharges);
  EXPECT_TRUE(others.s().sumOtherCharges);
  EXPECT_TRUE(others.s().monoDisplay);
}

// Unlike the switches above, these can be turned off again, so the last line decides.
TEST(ConfigKeys, PlainSwitchesFollowTheLastLine) {
  Configured cfg({"*通話可能 = yes", "*表示[ESC使用] = yes",
                  "*表示[ESC使用] = No"});
  EXPECT_TRUE(cfg.s().showCallableTime);
  EXPECT_FALSE(cfg.s().escDisplay);

  Configured off({"*通話可能 = yes", "*通話可能 = no"});
  EXPECT_FALSE(off.s().showCallableTime);
}

// Pairs each key with its flag through a pointer to member. All the flags start true, so after one
// "no" the count of false flags must be 1; a key wired to a second flag would make it 2.
TEST(ConfigKeys, DisplaySwitchesEachHaveTheirKey) {
  struct Case { const char* key; bool DisplaySwitches::*flag; };
  for (const Case& c : std::initializer_list<Case>{
           {"*表示[ｱｸｾｽ回数]", &DisplaySwitches::showAccessCount},
           {"*表示[月間目標額]", &DisplaySwitches::showBudget},
           {"*表示[基本料金]", &DisplaySwitches::showBaseCharge},
           {"*表示[消費税額]", &DisplaySwitches::showTax},
           {"*表示[利用総額]", &DisplaySwitches::showTotal},
           {"*表示[明日限度額]", &DisplaySwitches::showTomorrowLimit},
           {"*表示[月間予想額]", &DisplaySwitches::showForecast},
           {"*表示[本日限度額]", &DisplaySwitches::showTodayLimit},
           {"*表示[本日利用額]", &DisplaySwitches::showTodayUsage},
           {"*表示[TJ利用総額]", &DisplaySwitches::showTeleJozuTotal},
           {"*表示[TJ総消費税]", &DisplaySwitches::showTeleJozuTax},
           {"*表示[TW利用総額]", &DisplaySwitches::showTeleWiseTotal},
           {"*表示[TW総消費税]", &DisplaySwitches::showTeleWiseTax}}) {
    Configured cfg({});
    applyConfigurationLine(cfg.settings, std::string(c.key) + " = no", cfg.reading);
    // Bound by reference, so the "yes" applied further down is seen through it too.
    const DisplaySwitches& shown = cfg.s().displaySwitches;
    EXPECT_FALSE(shown.*c.flag) << c.key;
    // Only its own switch moved.
    int off = 0;
    for (bool DisplaySwitches::*each :
         {&DisplaySwitches::showAccessCount, &DisplaySwitches::showBudget,
          &DisplaySwitches::showBaseCharge, &DisplaySwitches::showTax,
          &DisplaySwitches::showTotal, &DisplaySwitches::showTomorrowLimit,
          &DisplaySwitches::showForecast, &DisplaySwitches::showTodayLimit,
          &DisplaySwitches::showTodayUsage, &DisplaySwitches::showTeleJozuTotal,
          &DisplaySwitches::showTeleJozuTax, &DisplaySwitches::showTeleWiseTotal,
          &DisplaySwitches::showTeleWiseTax}) {
      off += shown.*each ? 0 : 1;
    }
    EXPECT_EQ(off, 1) << c.key;
    applyConfigurationLine(cfg.settings, std::string(c.key) + " = yes", cfg.reading);
    EXPECT_TRUE(shown.*c.flag) << c.key;
  }
}

// Each table key has its own slot: 2000 and 8000 fill the first and last of four, and "no" for
// 3000 leaves its slot false.
TEST(ConfigKeys, PlanTables) {
  Configured cfg({"*表示[TJ2000] = yes", "*表示[TJ8000] = yes",
                  "*表示[TW15] = yes", "*表示[TJ3000] = no"});
  EXPECT_EQ(cfg.s().teleJozuTables, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(cfg.s().teleWiseTables, (std::array<bool, 2>{false, true}));
}

// ON switches this notice off, though "on" turns other switches on. A key with no value ends up
// true, the same as yes.
TEST(ConfigKeys, BadDataNoticeOnlyForYes) {
  struct Case { const char* line; bool want; };
  for (const Case& c : std::initializer_list<Case>{
           {"*表示[異常ﾃﾞｰﾀ] = ON", false},
           {"*表示[異常ﾃﾞｰﾀ] = no", false},
           {"*表示[異常ﾃﾞｰﾀ] = yes", true},
           {"*表示[異常ﾃﾞｰﾀ]", true}}) {
    Configured cfg({c.line});
    EXPECT_EQ(cfg.s().showBadData, c.want) << c.line;
  }
}

// The two keys fall back in opposite ways. An unknown TeleJozu plan becomes 2000 and a missing one
// gives no plan; an unknown TeleWise plan gives none and a missing one gives 10. Each line leaves
// the other plan at its default, empty or 10.
TEST(ConfigKeys, DiscountPlans) {
  struct Case { const char* line; const char* jozu; const char* wise; };
  for (const Case& c : std::initializer_list<Case>{
           {"*加入ﾃﾚｼﾞｮｰｽﾞ = 4000", "2000", "10"},
           {"*加入ﾃﾚｼﾞｮｰｽﾞ = 5000", "5000", "10"},
           {"*加入ﾃﾚｼﾞｮｰｽﾞ", "", "10"},
           {"*加入ﾃﾚﾜｲｽﾞ = 20", "", ""},
           {"*加入ﾃﾚﾜｲｽﾞ = 15", "", "15"},
           {"*加入ﾃﾚﾜｲｽﾞ", "", "10"}}) {
    Configured cfg({c.line});
    EXPECT_EQ(cfg.s().teleJozuPlan, c.jozu) << c.line;
    EXPECT_EQ(cfg.s().teleWisePlan, c.wise) << c.line;
    EXPECT_TRUE(cfg.s().networks.empty()) << c.line;
  }
}

TEST(ConfigKeys, DividerCommandKeepsItsFields) {
  Configured cfg({"*Parvox = C:\\BIN\\SAB_LEN.EXE -A"});
  EXPECT_EQ(cfg.s().dividerCommand, "C:\\BIN\\SAB_LEN.EXE -A");
  EXPECT_EQ(cfg.s().dividerCommandFields,
            (std::vector<std::string>{"C:\\BIN\\SAB_LEN.EXE", "-A"}));

  // The joined command loses its quotes, so a path that holds a blank can only be told from its
  // arguments in dividerCommandFields.
  Configured quoted({"*Parvox = '/opt/my tools/sab_len' -E"});
  EXPECT_EQ(quoted.s().dividerCommand, "/opt/my tools/sab_len -E");
  EXPECT_EQ(quoted.s().dividerCommandFields,
            (std::vector<std::string>{"/opt/my tools/sab_len", "-E"}));

  // A key with no value keeps the earlier command.
  Configured unchanged({"*Parvox = sab_len -A", "*Parvox ="});
  EXPECT_EQ(unchanged.s().dividerCommand, "sab_len -A");
  EXPECT_EQ(unchanged.s().dividerCommandFields.size(), 2u);
}

TEST(ConfigKeys, Directories) {
  Configured none({});
  EXPECT_FALSE(none.s().reportDir.has_value());
  EXPECT_FALSE(none.s().splitDir.has_value());

  // The closing separator follows the style of the path: a backslash after C:\YRN, a slash after
  // logs/old. A path that already ends in one gets no second.
  Configured set({"*集計結果 = C:\\YRN", "*分割FILE = logs/old"});
  EXPECT_EQ(set.s().reportDir, "C:\\YRN\\");
  EXPECT_EQ(set.s().splitDir, "logs/old/");

  // A key with no value sets an empty path, meaning the current directory. That differs from a key
  // never given, which leaves the optional without a value.
  Configured here({"*集計結果", "*分割FILE = /var/old/"});
  EXPECT_EQ(here.s().reportDir, "");
  EXPECT_EQ(here.s().splitDir, "/var/old/");
}

// Each value is appended in order, a holiday with a ";" after it. Keys with no value add nothing,
// so the lists hold no empty entries.
TEST(ConfigKeys, HolidaysAndFeeFiles) {
  Configured cfg({"*臨時休日 = 05/02", "*臨時休日", "*臨時休日 = 12/29",
                  "*入力ﾌｧｲﾙ = A:\\WTERM\\", "*入力ﾌｧｲﾙ",
                  "*入力ﾌｧｲﾙ = logs/ACCESS.LOG"});
  EXPECT_EQ(cfg.s().extraHolidays, "05/02;12/29;");
  EXPECT_EQ(cfg.s().feeFilePaths.size(), 2u);
  EXPECT_EQ(cfg.s().feeFilePaths[0], "A:\\WTERM\\");
  EXPECT_EQ(cfg.s().feeFilePaths[1], "logs/ACCESS.LOG");
  EXPECT_TRUE(cfg.s().networks.empty());
}

TEST(ConfigKeys, FeeFilesKeepTheFirstTwenty) {
  Configured cfg({});
  for (int i = 1; i <= 23; ++i) {
    applyConfigurationLine(cfg.settings, "*入力ﾌｧｲﾙ = log" + std::to_string(i),
                           cfg.reading);
  }
  EXPECT_EQ(cfg.s().feeFilePaths.size(), 20u);
  EXPECT_EQ(cfg.s().feeFilePaths[19], "log20");
  // The paths log21 to log23 are left out and counted; the first twenty are not displaced.
  EXPECT_EQ(cfg.reading.droppedFeeFiles, 3);
}

TEST(ConfigKeys, DistanceBandsTakeFieldsTwoToFour) {
  Configured cfg({"*区域内 1800 2400 2400", "*__隣接 180秒 240秒 240秒",
                  "*+160km = 60", "*_100km \"90 s\" 120"});
  using Row = std::array<uint16_t, 3>;
  EXPECT_EQ(cfg.s().bandUnitTenths[0], (Row{1800, 2400, 2400}));
  EXPECT_EQ(cfg.s().bandUnitTenths[1], (Row{180, 240, 240}));
  // The "=" is skipped only before three numbers. Here it stays field 2 and reads as 0, 60 is
  // field 3, and the absent field 4 gives 0.
  EXPECT_EQ(cfg.s().bandUnitTenths[9], (Row{0, 60, 0}));
  // The quoted "90 s" is one field, and its leading number is taken, as with 180秒 above.
  EXPECT_EQ(cfg.s().bandUnitTenths[7], (Row{90, 120, 0}));
  EXPECT_EQ(cfg.s().bandUnitTenths[2], (Row{0, 0, 0}));
}

// A band line fills its own row even when *区域内 is absent, but the 255 in the first row then
// remains to show a table not configured.
TEST(ConfigKeys, BandTableStaysUnconfiguredWithoutItsFirstLine) {
  Configured cfg({"*__20km 100 200 300"});
  EXPECT_EQ(cfg.s().bandUnitTenths[0][1], 255);
  EXPECT_EQ(cfg.s().bandUnitTenths[2][2], 300);
}

TEST(ConfigKeys, KeysAreComparedByteForByteAtTheStart) {
  struct Case { const char* line; bool isKey; };
  for (const Case& c : std::initializer_list<Case>{
           {"*目標額 = 9000", true},
           {"*目標額=9000", true},   // one field: no value, still a key line
           {" *目標額 = 9000", false},
           {"*parvox = x", false},
           {"*表示[esc使用] = yes", false},
           {"目標額 = 9000", false}}) {
    Configured cfg({});
    // Calls applyKeyLine directly, as only its result tells a key line from one that would go on
    // to be a comment, title or network.
    EXPECT_EQ(applyKeyLine(cfg.settings, c.line, cfg.reading), c.isKey) << c.line;
  }
}

// The warnings of the lines, in order, each "line: text".
std::vector<std::string> warningsOf(const ConfigReading& reading) {
  std::vector<std::string> texts;
  for (const ConfigWarning& w : reading.warnings) {
    texts.push_back(std::to_string(w.line) + ": " + w.text);
  }
  return texts;
}

// Every line that reads well as it stands keeps its reading, and says nothing.
TEST(ConfigKeys, LinesThatReadWellGetNoWarning) {
  Configured cfg({"*目標額 = 9000", "*目標額 : 8000", "*基本料金 is 1200", "*消費税 = 5",
                  "*消費税 = 0", "*目標額 = 9000 円", "*集計開始日 = 21", "*集計開始日 = 4/15",
                  "*分割開始日 = 25", "*接続時間 = 15", "*入力待ち = yes",
                  "*入力ﾌｧｲﾙ = logs/", "*集計結果 = rep/",
                  "*分割FILE = old/", "*臨時休日 = 05/02", "*加入ﾃﾚｼﾞｮｰｽﾞ = 3000",
                  "*加入ﾃﾚﾜｲｽﾞ = 15", "*表示[TJ2000] = yes", "*表示[異常ﾃﾞｰﾀ] = no",
                  "*区域内 1800 2400 2400", "*__隣接 180秒 240秒 240秒",
                  "*Parvox = '/opt/my　tools/sab_len'", "PC-VAN 1800 2400 2400", "; *目表額",
                  "", "ﾆﾌﾃｨ　東京 1800 2400 2400"});
  EXPECT_EQ(warningsOf(cfg.reading), std::vector<std::string>{});
  // The first budget line wins over 8000, as 9000 is no longer the default; the tax rate keeps 5
  // over 0 for the same reason.
  EXPECT_EQ(cfg.s().budget, 9000);
  EXPECT_EQ(cfg.s().baseCharge, 1200);
  EXPECT_EQ(cfg.s().taxRate, 5);
  EXPECT_EQ(cfg.s().dividerCommand, "/opt/my　tools/sab_len");
  ASSERT_EQ(cfg.s().networks.size(), 2u);
  // The full-width blank stays in the name because ordinary blanks already part the rates from it.
  EXPECT_EQ(cfg.s().networks[1].name, "ﾆﾌﾃｨ　東京");
}

// A line that gives its key no value it can take is read as a hand meant
// it, when that gives one, and says how it was read; otherwise it is read
// as it stands and says what that took.
TEST(ConfigKeys, LinesWrittenByHandAreReadAsMeantAndSaySo) {
  struct Case {
    const char* line;
    int32_t budget;
    std::string warning;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"*目標額=9000", 9000, "read as *目標額 = 9000"},
           {"*目標額:9000", 9000, "read as *目標額 = 9000"},
           {"*目標額 =9000", 9000, "read as *目標額 = 9000"},
           {"*目標額= 9000", 9000, "read as *目標額 = 9000"},
           {"*目標額　=　9000", 9000, "read as *目標額 = 9000"},
           {"*目標額　9000", 5000, "*目標額 has no value: taken as 0, which leaves the setting as it is"},
           {"*目標額　＝　9000", 9000, "read as *目標額 = 9000"},
           {"*目標額 = 9,000", 9000, "read as *目標額 = 9000"},
           {"*目標額 = 9000円", 9000, "read as *目標額 = 9000"},
           {"*目標額 = 9,000円", 9000, "read as *目標額 = 9000"},
           {"*目標額=12,345円", 12345, "read as *目標額 = 12345"},
           {"*目標額 = 90,00", 5000,
            "\"90,00\" is no whole number: taken as 0, which leaves the setting as it is"},
           {"*目標額 = abc", 5000,
            "\"abc\" is no whole number: taken as 0, which leaves the setting as it is"},
           {"*目標額", 5000, "*目標額 has no value: taken as 0, which leaves the setting as it is"},
           {"*目標額 = 70000", 70000 - 65536,
            "*目標額 70000 is out of range (0 to 65535): taken as 4464"},
           {"*目標額 = 70,000円", 70000 - 65536,
            "read as *目標額 = 70000; *目標額 70000 is out of range (0 to 65535): taken as 4464"},
           {"*目標額 = -1", 65535, "*目標額 -1 is out of range (0 to 65535): taken as 65535"},
       }) {
    // A fresh instance for each case, since a budget set by one case would block the next.
    Configured cfg({c.line});
    EXPECT_EQ(cfg.s().budget, c.budget) << c.line;
    // One entry is expected even where two things are said: warnAboutLine joins the texts of one
    // line with "; ", as for 70,000円, which is both reread and out of range.
    EXPECT_EQ(warningsOf(cfg.reading), std::vector<std::string>{"1: " + c.warning}) << c.line;
    EXPECT_TRUE(cfg.s().networks.empty()) << c.line;
  }
}

// Full-width keys and separators written against the key are read together, as in the fourth line,
// which has both. The warning shows the key in its own spelling and the value as written, so 4/15
// appears there while 04/15 is stored. Band keys are shown without "=", since their numbers start
// at field 2.
TEST(ConfigKeys, EachKindOfValueIsReadAsMeant) {
  Configured cfg({"*入力ファイル = ~/logs/", "*入力ﾌｧｲﾙ=a/WTERM.TEL", "*液晶ＭＯＤＥ = yes",
                  "＊表示［ＥＳＣ使用］=yes", "*Parvox:sab_len -A", "*区域内 = 1800 2400 2400",
                  "*__隣接=900 1200 1500", "*加入テレジョーズ = 5000", "*消費税=5",
                  "*集計開始日=4/15"});
  EXPECT_EQ(cfg.s().feeFilePaths, (std::vector<std::string>{"~/logs/", "a/WTERM.TEL"}));
  EXPECT_TRUE(cfg.s().monoDisplay);
  EXPECT_TRUE(cfg.s().escDisplay);
  EXPECT_EQ(cfg.s().dividerCommandFields, (std::vector<std::string>{"sab_len", "-A"}));
  using Row = std::array<uint16_t, 3>;
  EXPECT_EQ(cfg.s().bandUnitTenths[0], (Row{1800, 2400, 2400}));
  EXPECT_EQ(cfg.s().bandUnitTenths[1], (Row{900, 1200, 1500}));
  EXPECT_EQ(cfg.s().teleJozuPlan, "5000");
  EXPECT_EQ(cfg.s().taxRate, 5);
  EXPECT_EQ(cfg.s().startDates, (std::vector<std::string>{"04/15"}));
  EXPECT_TRUE(cfg.s().networks.empty());
  EXPECT_EQ(warningsOf(cfg.reading),
            (std::vector<std::string>{
                "1: read as *入力ﾌｧｲﾙ = ~/logs/", "2: read as *入力ﾌｧｲﾙ = a/WTERM.TEL",
                "3: read as *液晶MODE = yes", "4: read as *表示[ESC使用] = yes",
                "5: read as *Parvox = sab_len -A", "6: read as *区域内 1800 2400 2400",
                "7: read as *__隣接 900 1200 1500", "8: read as *加入ﾃﾚｼﾞｮｰｽﾞ = 5000",
                "9: read as *消費税 = 5", "10: read as *集計開始日 = 4/15"}));
}

// A range in a warning need not be the range that is stored: day 45 is reported yet kept, while
// 300 wraps to 44 and 99999 to 34463 (less 65536).
TEST(ConfigKeys, ValuesTheKeysCannotTakeAreSaid) {
  Configured cfg({"*消費税 = 300", "*接続時間 = 15秒", "*接続時間 = 300", "*分割開始日 = 45",
                  "*集計開始日 = 45", "*集計開始日 = 21日", "*加入ﾃﾚｼﾞｮｰｽﾞ = 4000",
                  "*加入ﾃﾚﾜｲｽﾞ = 20", "*+160km = 60", "*_160km 99999 1 1", "*消費税 = abc"});
  EXPECT_EQ(cfg.s().taxRate, 0);  // "abc" is a value: 0 taken
  EXPECT_EQ(warningsOf(cfg.reading),
            (std::vector<std::string>{
                "1: *消費税 300 is out of range (0 to 255): the tax rate is left as it is",
                "2: \"15秒\" is no whole number: taken as 0",
                "3: *接続時間 300 is out of range (0 to 255): taken as 44",
                "4: *分割開始日 45 is out of range (0 to 31): taken as 45",
                "5: *集計開始日 45 is out of range (1 to 31): taken as 45",
                "6: \"21日\" is no day (1 to 31) nor month/day (4/15)",
                "7: \"4000\" is no TeleJozu plan (2000, 3000, 5000, 8000): 2000 taken",
                "8: \"20\" is no TeleWise plan (10, 15): none taken",
                "9: *+160km: \"=\" is no number, no late-night number; read as 0 60 0",
                "10: *_160km: \"99999\" is out of range (0 to 65535); read as 34463 1 1",
                "11: \"abc\" is no whole number: taken as 0"}));
}

// A second path for a key that takes one: the later line wins, as it
// always did, and says what it replaced.
TEST(ConfigKeys, ASecondPathReplacesTheFirstAndSaysSo) {
  Configured cfg({"*集計結果 = rep/", "*分割FILE = old/", "*Parvox = sab_len", "*集計結果",
                  "*分割FILE = old2", "*Parvox = ./sab_len -A", "*Parvox", "*入力ﾌｧｲﾙ = a/",
                  "*入力ﾌｧｲﾙ = b/"});
  EXPECT_EQ(cfg.s().reportDir, "");
  EXPECT_EQ(cfg.s().splitDir, "old2/");
  EXPECT_EQ(cfg.s().dividerCommand, "./sab_len -A");
  EXPECT_EQ(warningsOf(cfg.reading),
            (std::vector<std::string>{
                "4: *集計結果 is given a second time: the current directory replaces rep/ of "
                "line 1",
                "5: *分割FILE is given a second time: old2/ replaces old/ of line 2",
                "6: *Parvox is given a second time: ./sab_len -A replaces sab_len of line 3"}));
}

}  // namespace yrn
