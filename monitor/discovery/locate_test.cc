/*
 * Checks the fee log search against real files in a scratch tree. A test writes small files, names
 * paths or fills a SearchEnvironment, runs the search, and compares the opened paths and the
 * captured console text with what it expects. Tests of named paths go through locateFeeFiles and
 * the shared settings and logs. Most tests of the default search call searchDefaultPlaces with
 * made-up variables, so the environment of the test process has no say in them. The prefix taken
 * from ETERM is checked on plain strings, without the fixture.
 */
#include "monitor/discovery/locate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tests/support/scratch_dir.h"

namespace yrn {
using namespace common;
using namespace feelog;

namespace fs = std::filesystem;

namespace {

// A scratch tree with an empty working directory of its own; the current
// directory is restored afterwards.
class Locate : public ::testing::Test {
 protected:
  Locate() : console(captureConsole(&out)), pager{console} {}
  void SetUp() override {
    // Saved before the change of directory, since TearDown needs the old one to go back to. The
    // new current directory starts empty, so the first step of the default search finds nothing
    // unless a test puts a file in cwd/.
    savedCwd = fs::current_path();
    root = scratch.path();
    fs::create_directories(root / "cwd");
    fs::current_path(root / "cwd");
  }
  void TearDown() override {
    // Runs before the members are destroyed, so the logs are closed and the current directory is
    // outside the tree while scratch still exists.
    closeAllFeeFiles(logs);
    fs::current_path(savedCwd);
  }
  // Writes a one-line file at the relative path and gives its full path.
  std::string file(const std::string& relative) {
    fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // search opens the file. defaultSearch checks for the same "line of " start.
    std::ofstream(path) << "line of " << relative << "\n";
    return path.string();
  }
  std::string at(const std::string& relative) {
    return (root / relative).string();
  }
  void name(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) settings.feeFilePaths.push_back(path);
  }
  bool locate() { return locateFeeFiles(settings, pager, logs); }
  std::vector<std::string> paths() {
    std::vector<std::string> result;
    const FeeLogs& list = logs;
    // Entries count from 1 to list.count inclusive; entry 0 is not looked at.
    for (int i = 1; i <= list.count; ++i) {
      EXPECT_TRUE(list.entries[i].active) << list.entries[i].path;
      EXPECT_TRUE(isOpen(list.entries[i].file)) << list.entries[i].path;
      result.push_back(list.entries[i].path);
    }
    return result;
  }
  // The path the default search finds, "" for none.
  std::string defaultSearch(const SearchEnvironment& env) {
    FeeLog found;
    if (!searchDefaultPlaces(env, found)) return "";
    EXPECT_TRUE(found.active);
    std::string line;
    // Reading a line shows that the file was left open at its beginning, which the path alone
    // would not prove.
    EXPECT_TRUE(readTextLine(found.file, line));
    EXPECT_EQ(line.substr(0, 8), "line of ");
    // This log is a local one and not in logs, so TearDown would not close it.
    closeTextFile(found.file);
    return found.path;
  }

  // out, console and pager must stay in this order: members are built as declared, and the
  // constructor gives the address of out to console and then console to pager.
  std::string out;
  Console console;
  Pager pager;
  Settings settings;
  FeeLogs logs;
  ScratchDir scratch;
  fs::path root;
  fs::path savedCwd;
};

TEST_F(Locate, NamedDirectoryGivesEveryKnownLogInTableOrder) {
  // Written in the reverse of the expected order, so the result cannot come from the order of
  // creation. NOTES.TXT is no known name and must not appear.
  file("logs/KT.TEL");
  file("logs/WTERM.TEL");
  file("logs/NOTES.TXT");
  name({at("logs/")});
  EXPECT_TRUE(locate());
  EXPECT_EQ(paths(), (std::vector<std::string>{at("logs/WTERM.TEL"),
                                               at("logs/KT.TEL")}));
  EXPECT_EQ(out, "");
}

TEST_F(Locate, DirectoryWithoutFinalSeparatorIsSearchedAsDirectory) {
  file("logs/ET.REC");
  name({at("logs")});
  locate();
  EXPECT_EQ(paths(), std::vector<std::string>{at("logs/ET.REC")});
}

TEST_F(Locate, KnownNamesMatchInAnyCaseAndKeepTheRealName) {
  file("logs/wterm.tel");
  file("logs/Phone.Txt");
  name({at("logs/")});
  locate();
  EXPECT_EQ(paths(), (std::vector<std::string>{at("logs/wterm.tel"),
                                               at("logs/Phone.Txt")}));
}

TEST_F(Locate, OnlyTheNamedFilesThatOpenRemain) {
  file("b/MY.LOG");
  name({at("a/MISSING.TEL"), at("b/MY.LOG")});
  locate();
  EXPECT_EQ(paths(), std::vector<std::string>{at("b/MY.LOG")});
  EXPECT_EQ(logs.count, 1);
  // The missing path is hinted at on standard error, so the captured console stays empty.
  EXPECT_EQ(out, "");
}

TEST_F(Locate, TheSameLogNamedTwiceIsReadTwice) {
  file("w/WTERM.TEL");
  // The directory yields the log once and the file path yields it again; duplicates are not
  // merged.
  name({at("w/"), at("w/WTERM.TEL")});
  locate();
  EXPECT_EQ(paths(), (std::vector<std::string>{at("w/WTERM.TEL"),
                                               at("w/WTERM.TEL")}));
}

// Unlike names found inside a directory, a path to a file is not matched in other cases. The test
// needs a file system that tells upper from lower case.
TEST_F(Locate, NamedFilesAreOpenedExactlyAsGiven) {
  file("w/wterm.tel");
  name({at("w/WTERM.TEL")});
  EXPECT_FALSE(locate());
}

TEST_F(Locate, KeepsTwentyLogsAndSaysSo) {
  for (const char* dir : {"a/", "b/", "c/"}) {
    // Known names are numbered from 1. With nine of them, a/ fills places 0 to 17 together with
    // b/, so c/ gives only its first two names, at 18 and 19, and the other seven are dropped.
    for (uint8_t n = 1; n <= kFormatCount; ++n) file(std::string(dir) + KnownFeeLogNames[n]);
  }
  name({at("a/"), at("b/"), at("c/")});
  locate();
  std::vector<std::string> kept = paths();
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept[18], at("c/WTERM.TEL"));
  EXPECT_EQ(kept[19], at("c/PARVOX.TEL"));
  EXPECT_EQ(out, "▼ 料金FILEが20個を越えましたので、最初の20個だけを計測します。\r\n");
}

TEST_F(Locate, NoNamedPathThatOpensGivesTheReport) {
  name({at("none/A.TEL")});
  settings.configPath = "/home/me/YRN.CFG";
  EXPECT_FALSE(locate());
  EXPECT_NE(out.find("読み出したCFG ：/home/me/YRN.CFG\r\n指定されたpath：" +
                     at("none/A.TEL") + "\r\n"),
            std::string::npos);
  EXPECT_EQ(logs.count, 0);
}

TEST_F(Locate, ListsTheLogsThroughThePager) {
  file("l/WTERM.TEL");
  file("l/MOBAR.TEL");
  file("l/KTX.LOG");
  name({at("l/")});
  settings.listFeeFiles = true;
  pager.keyWait = true;
  pager.pageLength = 3;
  locate();
  // With a page length of 3 the prompt comes after two lines, and again after the last one. Each
  // prompt is wiped by six groups of backspace, blank, backspace, one for each character of
  // "[more]".
  EXPECT_EQ(out, "計測 FILE : " + at("l/WTERM.TEL") + "\r\n" +
                     "計測 FILE : " + at("l/MOBAR.TEL") + "\r\n" +
                     "[more]\b \b\b \b\b \b\b \b\b \b\b \b" +
                     "計測 FILE : " + at("l/KTX.LOG") + "\r\n" +
                     "[more]\b \b\b \b\b \b\b \b\b \b\b \b");
}

TEST_F(Locate, DefaultSearchFindsTheCurrentDirectoryFirst) {
  file("cwd/PHONE.TXT");
  file("w/WTERM.TEL");
  SearchEnvironment env;
  // This variable leads to a log that exists, so the result shows that the current directory wins.
  // The path found there carries no directory part.
  env.wterm = at("w/WTERM.EXE x");
  EXPECT_EQ(defaultSearch(env), "PHONE.TXT");
}

// The cases share one tree, and cwd stays empty so that each goes on to its variables. An expected
// "" means that nothing opened: w/ holds KT.TEL and preET.REC but no ET.REC, so the ETERM case
// there fails.
TEST_F(Locate, DefaultSearchStepByStep) {
  file("w/KT.TEL");
  file("w/preET.REC");
  file("p/WTERM.TEL");
  file("p/PARVOX.TEL");
  file("p2/WTERM.TEL");
  file("e/ET.REC");
  file("c/ACCESS.LOG");
  file("path1/PHONE.TXT");
  file("path2/MOBAR.TEL");
  struct Case {
    const char* what;
    SearchEnvironment env;
    std::string want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"wterm", {at("w/WTERM.EXE x"), "", "", "", ""}, at("w/KT.TEL")},
           // No separator is put between the prefix and the name.
           {"wterm prefix", {at("w/preWTERM.EXE x"), "", "", "", ""},
            at("w/preET.REC")},
           {"wterm too short", {"WTERM.EXE", "", "", "", ""}, ""},
           {"parvox skips WTERM.TEL", {"", at("p/"), "", "", ""},
            at("p/PARVOX.TEL")},
           {"parvox never WTERM.TEL", {"", at("p2/"), "", "", ""}, ""},
           {"eterm", {"", "", at("e/ETERM.EXE"), "", ""}, at("e/ET.REC")},
           {"eterm only ET.REC", {"", "", at("w/ETERM.EXE"), "", ""}, ""},
           {"empty variables are skipped", {"", "", "", at("c/"), ""}, at("c/ACCESS.LOG")},
           {"a short wterm is skipped", {"WTERM.EXE", "", at("e/ETERM.EXE"), "", ""},
            at("e/ET.REC")},
           {"cct", {"", "", "", at("x/") + ";" + at("c/"), ""},
            at("c/ACCESS.LOG")},
           // PATH tries the names in table order, each along the whole list.
           {"path", {"", "", "", "", at("path1") + ":" + at("path2")},
            at("path2/MOBAR.TEL")},
           {"order", {at("w/WTERM.EXE x"), at("p/"), "", "", ""},
            at("w/KT.TEL")},
       }) {
    EXPECT_EQ(defaultSearch(c.env), c.want) << c.what;
  }
}

TEST_F(Locate, DefaultSearchFillsTheList) {
  // The current directory comes before every variable of the environment.
  file("cwd/KTX.LOG");
  settings.listFeeFiles = true;
  // Nothing is named, so this runs the default search with the real environment of the process;
  // the log in the current directory ends the search before a variable can matter.
  locate();
  EXPECT_EQ(paths(), std::vector<std::string>{"KTX.LOG"});
  EXPECT_EQ(out, "計測 FILE : KTX.LOG\r\n");
}

// The last separator of any kind decides: in "a/b\c" the backslash at index 3 comes after the
// slash at index 1, so "a/b\" is kept.
TEST(EtermPrefix, EndsAtTheLastSeparator) {
  struct Case {
    const char* value;
    const char* want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"C:\\ETERM\\ETERM.EXE", "C:\\ETERM\\"},
           {"C:ETERM.EXE", "C:"},
           {"/opt/eterm/eterm", "/opt/eterm/"},
           {"a/b\\c", "a/b\\"},
           // The second byte of 表 is 0x5C, no separator.
           {"C:\\ETERM\\表.EXE", "C:\\ETERM\\"},
           {"ETERM.EXE", ""},
           {"", ""}}) {
    EXPECT_EQ(etermPrefix(c.value), c.want) << c.value;
  }
}

}  // namespace

}  // namespace yrn
