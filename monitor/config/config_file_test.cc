/*
 * Runs readConfiguration on real files in a scratch tree and checks which place wins the search,
 * what configPath names afterwards, how lines are ended and cut, and what the console says. A test
 * writes its files below root_, sets the environment if needed and calls read(), which fills
 * settings while the console's text gathers in out. Both carry over from one read() to the next,
 * so a test that reads repeatedly resets what it checks. The current directory and the environment
 * belong to the whole process, so these tests must not run side by side in threads.
 */
#include "monitor/config/config_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace yrn {
using namespace common;

namespace fs = std::filesystem;

namespace {

// The message stands between a line end and an empty line. The hints that readConfiguration gives
// after it are not part of the expected text.
const std::string kNotFound =
    "\r\n《 YRN.CFG が存在しません. 指定ﾃﾞｨﾚｸﾄﾘを確認して下さい 》\r\n\r\n";

// A scratch tree as the current directory, with a PATH and a HOME of its
// own and no XDG_CONFIG_HOME; all is restored with the test.
class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before the change of directory below, as TearDown goes back to it.
    savedCwd_ = fs::current_path();
    for (const char* name : {"PATH", "HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      // The value is copied, since a later setenv may overwrite what getenv points to; nullopt
      // keeps an unset variable apart from an empty one.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    root_ = scratch_.path();
    fs::create_directories(root_ / "work");
    fs::current_path(root_ / "work");
    // PATH names one directory without files, so that a YRN.CFG on the machine's own PATH cannot
    // be found.
    setPath(dir("empty"));
    setenv("HOME", dir("home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    // The scratch tree is left first, before scratch_ is destroyed along with the fixture.
    fs::current_path(savedCwd_);
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // Makes the directory, parents included, and returns its path; one that exists already is no
  // error.
  std::string dir(const std::string& sub) {
    fs::create_directories(root_ / sub);
    return (root_ / sub).string();
  }
  // Writes bytes as they are: line ends and all.
  std::string write(const std::string& sub, const std::string& bytes) {
    fs::path target = root_ / sub;
    fs::create_directories(target.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before a test reads it.
    std::ofstream(target, std::ios::binary) << bytes;
    return target.string();
  }
  void setPath(const std::string& value) { setenv("PATH", value.c_str(), 1); }

  // Reads the configuration from configPath as given.
  void read(const std::string& configPath) {
    // Settings are not reset here: a second reading goes on top of the first unless the test
    // assigns Settings() before it.
    settings.configPath = configPath;
    readConfiguration(settings, console);
  }

  ScratchDir scratch_;
  fs::path root_;
  fs::path savedCwd_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::string out;
  // Writes into out, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  Console console = captureConsole(&out);
  Settings settings;
};

}  // namespace

TEST_F(ConfigFile, DirectoryWithOrWithoutItsSeparator) {
  write("cfg/YRN.CFG", ";\r\n*目標額 = 8000\r\n");
  for (const std::string& given : {root_.string() + "/cfg", root_.string() + "/cfg/"}) {
    // Without this the budget of the first turn would satisfy the second even if nothing were
    // read.
    settings = Settings();
    read(given);
    EXPECT_EQ(settings.budget, 8000) << given;
    // A directory given by the user comes back as the directory with its separator, not as the
    // file found in it.
    EXPECT_EQ(settings.configPath, root_.string() + "/cfg/") << given;
  }
  EXPECT_EQ(out, "");
}

TEST_F(ConfigFile, DirectoryTakesAnyCaseOfTheName) {
  write("cfg/yrn.cfg", ";\n*目標額 = 7000\n");
  read(root_.string() + "/cfg");
  EXPECT_EQ(settings.budget, 7000);
  EXPECT_EQ(out, "");
}

// The path is first tried as a directory, monitor.ini/YRN.CFG, and only when that fails as the
// file itself; configPath then names the file.
TEST_F(ConfigFile, ThePathMayNameTheFileItself) {
  const std::string file = write("cfg/monitor.ini", ";\n*目標額 = 6000\n");
  read(file);
  EXPECT_EQ(settings.budget, 6000);
  EXPECT_EQ(settings.configPath, file);
}

TEST_F(ConfigFile, ADirectoryWithoutTheFileFallsBackToPath) {
  dir("nothing");
  const std::string found = write("bin/YRN.CFG", ";\n*目標額 = 9000\n");
  // The directory with the file is second, so the search has to go on past one that lacks it.
  setPath(dir("empty") + ":" + root_.string() + "/bin");
  read(root_.string() + "/nothing");
  EXPECT_EQ(settings.budget, 9000);
  // A file found along PATH is named in full, unlike one in the directory given.
  EXPECT_EQ(settings.configPath, found);
  EXPECT_EQ(out, "");
}

TEST_F(ConfigFile, DefaultSearchEndsInTheCurrentDirectory) {
  write("work/YRN.CFG", ";\n*目標額 = 4000\n");
  write("bin/YRN.CFG", ";\n*目標額 = 9000\n");
  // The current directory first when no path is given ...
  read("");
  EXPECT_EQ(settings.budget, 4000);
  // Compared with current_path() and not with root_, since the system may report the directory
  // with its links resolved.
  EXPECT_EQ(settings.configPath, fs::current_path().string() + "/YRN.CFG");

  // ... and after every PATH directory when the path named led nowhere.
  settings = Settings();
  dir("nothing");
  read(root_.string() + "/nothing");
  EXPECT_EQ(settings.budget, 4000);
  EXPECT_EQ(settings.configPath, fs::current_path().string() + "/YRN.CFG");
  EXPECT_EQ(out, "");
}

TEST_F(ConfigFile, NothingFoundKeepsTheDefaults) {
  read("");
  EXPECT_EQ(out, kNotFound);
  // An empty path stays empty, and the budget below is the default of Settings.
  EXPECT_EQ(settings.configPath, "");
  EXPECT_EQ(settings.budget, 5000);

  // The console appends to out, so the first message has to go before the second is compared.
  out.clear();
  read(root_.string() + "/missing");
  EXPECT_EQ(out, kNotFound);
  // The path comes back without the separator that openConfiguration added for its first try.
  EXPECT_EQ(settings.configPath, root_.string() + "/missing");
}

TEST_F(ConfigFile, LastInTheXdgConfigurationDirectory) {
  const std::string home = root_.string() + "/home";
  const std::string inHome = write("home/.config/yrn/YRN.CFG", ";\n*目標額 = 1100\n");
  // The lower-case name shows that this place too takes the file in another case; configPath then
  // has the name as it is on the disk.
  const std::string inXdg = write("xdg/yrn/yrn.cfg", ";\n*目標額 = 2200\n");
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* given;
    int32_t budget;
    std::string configPath;
  };
  const std::string xdg = root_.string() + "/xdg";
  const std::string xdgSlash = xdg + "/";
  for (const Case& c : std::initializer_list<Case>{
           {nullptr, home.c_str(), "", 1100, inHome},
           {"", home.c_str(), "", 1100, inHome},
           {xdg.c_str(), home.c_str(), "", 2200, inXdg},
           {xdgSlash.c_str(), home.c_str(), "", 2200, inXdg},
           // A relative XDG_CONFIG_HOME names no place.
           {"xdg", home.c_str(), "", 1100, inHome},
           // After the place named, when it holds none.
           {nullptr, home.c_str(), "nowhere/", 1100, inHome},
           {nullptr, "", "", 5000, ""},
           {nullptr, "", "nowhere/", 5000, "nowhere"}}) {
    // Unset and empty are set up as separate cases, though both must lead to HOME.
    if (c.xdg) setenv("XDG_CONFIG_HOME", c.xdg, 1); else unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", c.home, 1);
    settings = Settings();
    out.clear();
    read(c.given);
    const std::string shown = std::string(c.xdg ? c.xdg : "(unset)") + " " + c.home;
    EXPECT_EQ(settings.budget, c.budget) << shown;
    EXPECT_EQ(settings.configPath, c.configPath) << shown;
    // 5000, the default budget, stands for nothing found, as no file written in this test holds
    // that value.
    EXPECT_EQ(out, c.budget == 5000 ? kNotFound : "") << shown;
  }

  // Every other place comes first: here the current directory.
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.c_str(), 1);
  write("work/YRN.CFG", ";\n*目標額 = 3300\n");
  settings = Settings();
  read("");
  EXPECT_EQ(settings.budget, 3300);
}

// With YRN.CFG a directory the search goes on, tries cfg itself as the file, which is a directory
// too, and ends with the not-found message.
TEST_F(ConfigFile, ADirectoryIsNoFile) {
  dir("cfg/YRN.CFG");
  read(root_.string() + "/cfg");
  EXPECT_EQ(out, kNotFound);
}

// The text mixes CR LF, a lone CR and a lone LF, and each must end its line. The allowance stays 0
// because its line stands after the 0x1A.
TEST_F(ConfigFile, LinesEndAnyWayAndAt0x1A) {
  write("work/YRN.CFG",
        "title\r\n*目標額 = 8000\r*基本料金 = 500\n*消費税 = 5\r\n"
        "\x1A*接続時間 = 30\r\n");
  read("");
  EXPECT_EQ(settings.budget, 8000);
  EXPECT_EQ(settings.baseCharge, 500);
  EXPECT_EQ(settings.taxRate, 5);
  EXPECT_EQ(settings.connectAllowance, 0);
}

TEST_F(ConfigFile, LongLinesAreCutAt255) {
  // The name field runs past byte 255; the values after it are cut off
  // and the next line is read as usual.
  const std::string longName(252, 'N');
  // 252 bytes of name, a blank and "18" make 255, so 1800 is read as 18 and the two other values
  // as 0.
  write("work/YRN.CFG",
        ";\n" + longName + " 1800 2400 2400\n*目標額 = 8000\n");
  read("");
  ASSERT_EQ(settings.networks.size(), 1u);
  // The name is kept to 22 characters, however long its field is.
  EXPECT_EQ(settings.networks[0].name, std::string(22, 'N'));
  EXPECT_EQ(settings.networks[0].groups[0].unitTenths,
            (std::array<uint16_t, 3>{18, 0, 0}));
  EXPECT_EQ(settings.budget, 8000);
}

// Each store gets more lines than it holds, 102 for 100, 13 for 12 and 21 for 20, so 2, 1 and 1
// are dropped. A store gives one notice with its count, not one for each line.
TEST_F(ConfigFile, FullStoresAreReportedOnceEach) {
  std::string text = "; many\n";
  for (int i = 1; i <= 102; ++i) text += "NET" + std::to_string(i) + " 1800\n";
  for (int i = 1; i <= 13; ++i) text += "*集計開始日 = 1/" + std::to_string(i) + "\n";
  for (int i = 1; i <= 21; ++i) text += "*入力ﾌｧｲﾙ = log" + std::to_string(i) + "\n";
  write("work/YRN.CFG", text);
  read("");
  EXPECT_EQ(settings.networks.size(), 100u);
  EXPECT_EQ(settings.startDates.size(), 12u);
  EXPECT_EQ(settings.feeFilePaths.size(), 20u);
  EXPECT_EQ(out,
            "\r\n"
            "《 ﾈｯﾄﾜｰｸの登録は100件までです. 以降の 2 行は無視しました 》\r\n"
            "《 *集計開始日 の日付は12件までです. 以降の 1 行は無視しました 》\r\n"
            "《 料金FILEは20個までです. 以降の *入力ﾌｧｲﾙ 1 行は無視しました 》\r\n"
            "\r\n");
}

TEST_F(ConfigFile, TheSampleConfiguration) {
  // Three steps up from this source, past config and monitor, lies the directory that holds
  // examples. SetUp has changed the current directory, so __FILE__ must be an absolute path for
  // this to work.
  const fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path();
  read((source / "examples").string());
  EXPECT_EQ(out, "");
  const Settings& s = settings;
  EXPECT_EQ(s.budget, 8000);
  EXPECT_EQ(s.startDay, 1);
  EXPECT_EQ(s.taxRate, 3);
  EXPECT_EQ(s.connectAllowance, 15);
  EXPECT_TRUE(s.showCallableTime);
  EXPECT_FALSE(s.escDisplay);
  EXPECT_FALSE(s.keyWait);
  EXPECT_EQ(s.teleJozuPlan, "2000");
  EXPECT_EQ(s.teleWisePlan, "10");
  EXPECT_EQ(s.teleJozuTables, (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(s.teleWiseTables, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(s.bandUnitTenths[0], (std::array<uint16_t, 3>{1800, 2400, 2400}));
  EXPECT_EQ(s.bandUnitTenths[9], (std::array<uint16_t, 3>{110, 150, 225}));
  EXPECT_TRUE(s.dividerCommand.empty());
  EXPECT_EQ(s.feeFilePaths.size(), 0u);
  std::vector<std::string> names;
  for (const NetworkEntry& e : s.networks) names.push_back(e.name);
  // The entries keep the order of the file, and the indexes below rely on it: 4 is TTNet, 5
  // ASCII-NET, 6 NIFTY-Serve and 7 0990.
  EXPECT_EQ(names, (std::vector<std::string>{"PC-VAN", "BBS-ｻｸﾗﾈｯﾄ", "People",
                                             "MIX", "TTNet", "ASCII-NET",
                                             "NIFTY-Serve", "0990"}));
  EXPECT_EQ(s.networks[4].groups[1].classCode, kClassTtnet);
  EXPECT_EQ(s.networks[5].groups[1].classCode, kClassAsciiNet);
  EXPECT_EQ(s.networks[6].groups[1].classCode, kClassNiftyB);
  EXPECT_EQ(s.networks[7].groups[1].classCode, kClassDialQ2);
  // These are the two classes whose usage lines are marked ShownWhen::Registered in kUsageLines.
  EXPECT_TRUE(s.classRegistered[kClassAsciiNet]);
  EXPECT_TRUE(s.classRegistered[kClassNiftyB]);
  EXPECT_EQ(s.baseCharge, 0);
}

}  // namespace yrn
