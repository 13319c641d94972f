/*
 * Checks how paths are cut, how options are told from paths, how a PATH value is split and which
 * file a search opens. The table tests use literal cases, while the PathSearch tests build a small
 * directory tree and search it. Files of the same name get different texts, so the first line read
 * back tells which one was opened. A successful search leaves its BlockReader open, so the tests
 * call closeBlocks before the reader is used again or dropped.
 */
#include "common/path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace common {
namespace {

// A scratch directory tree, removed again with the test; the current
// directory is restored too.
class PathSearch : public ::testing::Test {
 protected:
  void SetUp() override { savedCwd_ = fs::current_path(); }
  // GoogleTest runs this before the fixture's members are destroyed, so the current directory has
  // left the scratch tree by the time scratch_ goes away.
  void TearDown() override { fs::current_path(savedCwd_); }
  // Makes directory `sub` of the scratch tree and returns its path.
  std::string dir(const std::string& sub) {
    fs::create_directories(scratch_.path(sub));
    return scratch_.path(sub);
  }
  void writeFile(const std::string& path, const std::string& line) {
    // The temporary stream is flushed and closed at the end of the statement, so a search that
    // follows finds the text on disk. The directory must exist already, because ofstream makes
    // none.
    std::ofstream(path) << line << "\n";
  }

  ScratchDir scratch_;
  fs::path savedCwd_;
};

// The text of the open file up to its first line end.
std::string firstLine(BlockReader& file) {
  std::string_view block;
  if (!nextBlock(file, block)) return "";
  // Without a line end find gives npos and the whole first block is returned. The result is a
  // copy, so it does not depend on the block.
  return std::string(block.substr(0, block.find('\n')));
}

}  // namespace

TEST(DirectoryOf, CutsAfterTheLastSeparator) {
  struct Case { std::string path; std::string want; };
  for (const Case& c : std::initializer_list<Case>{
           {"/home/me/logs/WTERM.TEL", "/home/me/logs/"},
           {"logs/", "logs/"},
           {"WTERM.TEL", ""},
           {"A:\\WTERM\\WTERM.TEL", "A:\\WTERM\\"},
           {"A:WTERM.TEL", "A:"},
           {"a\\b/c", "a\\b/"},
           // The second byte of ソ is 0x5C, which is no "\" there.
           {"ソフト.TEL", ""},
           {"表/ソ", "表/"},
           {"", ""}}) {
    EXPECT_EQ(directoryOf(c.path), c.want) << c.path;
    // Both parts joined must give the path back, so no byte is lost or held twice: "A:" and
    // "WTERM.TEL" for A:WTERM.TEL.
    EXPECT_EQ(directoryOf(c.path) + nameOf(c.path), c.path) << c.path;
  }
}

// The answers for a leading "/" with no second one depend on the machine: /tmp must exist, and
// /C-, /p920301 and /? must not. /home/me/logs/ is settled by its second "/", so it need not
// exist.
TEST(IsOptionArgument, SlashOnlyWhenNoPathOfThatName) {
  struct Case { const char* arg; bool want; };
  for (const Case& c : std::initializer_list<Case>{
           {"-C-", true}, {"-", true}, {"-ca:\\cct\\", true},
           {"/C-", true}, {"/p920301", true}, {"/?", true},
           {"/home/me/logs/", false}, {"/tmp", false}, {"/", false},
           {"logs", false}, {"WTERM.TEL", false}, {"", false}}) {
    EXPECT_EQ(isOptionArgument(c.arg), c.want) << c.arg;
  }
}

TEST(PathElement, SplitsAtColonsAndAddsTheSeparator) {
  struct Case { const char* value; int n; const char* want; };
  for (const Case& c : std::initializer_list<Case>{
           {"/usr/bin:/bin", 1, "/usr/bin/"},
           {"/usr/bin:/bin", 2, "/bin/"},
           {"/usr/bin:/bin", 3, ""},
           {"/usr/bin/:/bin", 1, "/usr/bin/"},
           {"/a::/b", 2, ""},
           {"/a::/b", 3, "/b/"},
           {"/a:", 2, ""},
           {"", 1, ""},
           {"/", 1, "/"},
           {"bin", 1, "bin/"},
           // ";" is no separator of PATH.
           {"/a;/b", 1, "/a;/b/"}}) {
    EXPECT_EQ(pathElement(c.value, c.n), c.want) << c.value << " " << c.n;
  }
  // This is 301 bytes long, so a result passed through cutText would lose its end.
  const std::string deep = "/" + std::string(300, 'd');
  EXPECT_EQ(pathElement("/bin:" + deep, 2), deep + "/") << "never cut at 255 bytes";
}

TEST(SearchedDirectories, SkipEmptyAndRelativeElements) {
  using Dirs = std::vector<std::string>;
  struct Case { const char* value; Dirs want; };
  for (const Case& c : std::initializer_list<Case>{
           {"/usr/bin:/bin", {"/usr/bin/", "/bin/"}},
           {":/dir", {"/dir/"}},
           {"/a::/b:", {"/a/", "/b/"}},
           {".:bin:./x:/b", {"/b/"}},
           {"", {}}}) {
    EXPECT_EQ(searchedDirectories(c.value), c.want) << c.value;
  }
}

TEST_F(PathSearch, TakesTheFirstDirectoryThatHoldsTheName) {
  // Directory "one" stays empty, so the search has to go on after a miss; "three" holds the name
  // as well, so it must also stop at the first hit.
  std::string d1 = dir("one"), d2 = dir("two"), d3 = dir("three");
  writeFile(d2 + "/YRN.CFG", "second");
  writeFile(d3 + "/YRN.CFG", "third");
  BlockReader file;
  std::string found, where;
  ASSERT_TRUE(searchPath(d1 + ":" + d2 + ":" + d3, "YRN.CFG", file, where,
                         found));
  EXPECT_EQ(where, d2 + "/");
  EXPECT_EQ(found, d2 + "/YRN.CFG");
  EXPECT_EQ(firstLine(file), "second");
  closeBlocks(file);
}

TEST_F(PathSearch, MatchesKnownNamesInAnyCase) {
  std::string d1 = dir("one");
  writeFile(d1 + "/yrn.cfg", "lower");
  BlockReader file;
  std::string found, where;
  // The value already ends in "/", so no second one may appear in the results, and `found` has the
  // spelling on disk, not the one asked for.
  ASSERT_TRUE(searchPath(d1 + "/", "YRN.CFG", file, where, found));
  EXPECT_EQ(where, d1 + "/");
  EXPECT_EQ(found, d1 + "/yrn.cfg");
  EXPECT_EQ(firstLine(file), "lower");
  closeBlocks(file);
}

TEST_F(PathSearch, TriesTheCurrentDirectoryLast) {
  std::string d1 = dir("one"), here = dir("here");
  fs::create_directories(d1 + "/YRN.CFG");  // a directory never opens
  writeFile(here + "/YRN.CFG", "here");
  fs::current_path(here);
  BlockReader file;
  std::string found, where;
  ASSERT_TRUE(searchPath(d1, "YRN.CFG", file, where, found));
  // The expected path is read back from the system, as it may differ from `here` when symbolic
  // links are resolved.
  EXPECT_EQ(where, fs::current_path().string() + "/");
  EXPECT_EQ(found, "YRN.CFG");
  EXPECT_EQ(firstLine(file), "here");
  closeBlocks(file);

  BlockReader again;
  ASSERT_TRUE(searchPath("", "YRN.CFG", again, where, found));
  EXPECT_EQ(where, fs::current_path().string() + "/");
  closeBlocks(again);
}

TEST_F(PathSearch, LooksPastEmptyAndRelativeElementsAndTriesTheCurrentDirectoryLast) {
  std::string d1 = dir("one"), d2 = dir("two"), here = dir("here");
  writeFile(d2 + "/YRN.CFG", "second");
  writeFile(here + "/YRN.CFG", "here");
  writeFile(dir("here/sub") + "/YRN.CFG", "relative");
  fs::current_path(here);
  BlockReader file;
  std::string found, where;
  // If an empty element or "." were taken as the current directory, "here" would be read before
  // "second"; if "sub" were searched, "relative" would.
  for (const std::string& value : {d1 + "::" + d2, ":" + d2, "sub:.:" + d2}) {
    ASSERT_TRUE(searchPath(value, "YRN.CFG", file, where, found)) << value;
    EXPECT_EQ(where, d2 + "/") << value;
    EXPECT_EQ(firstLine(file), "second") << value;
    closeBlocks(file);
  }
  // Neither "sub" nor "." is searched; the current directory comes last.
  ASSERT_TRUE(searchPath("sub:" + d1, "YRN.CFG", file, where, found));
  EXPECT_EQ(found, "YRN.CFG");
  EXPECT_EQ(firstLine(file), "here");
  closeBlocks(file);
}

TEST_F(PathSearch, ListPrefixesAreUsedAsTheyAre) {
  std::string p1 = dir("p1"), p2 = dir("p2");
  writeFile(p2 + "/ACCESS.LOG", "two");
  writeFile(p1 + "/myACCESS.LOG", "prefixed");
  BlockReader file;
  std::string found, prefix;
  ASSERT_TRUE(searchList(p1 + "/;" + p2 + "/", "ACCESS.LOG", file, prefix,
                         found));
  EXPECT_EQ(prefix, p2 + "/");
  EXPECT_EQ(found, p2 + "/ACCESS.LOG");
  EXPECT_EQ(firstLine(file), "two");
  closeBlocks(file);

  BlockReader mine;
  // The prefix is joined as plain text: p1/my and ACCESS.LOG make p1/myACCESS.LOG.
  ASSERT_TRUE(searchList(p1 + "/my", "ACCESS.LOG", mine, prefix, found));
  EXPECT_EQ(prefix, p1 + "/my");
  EXPECT_EQ(firstLine(mine), "prefixed");
  closeBlocks(mine);
}

TEST_F(PathSearch, ListEndsAtAnEmptyElement) {
  std::string p1 = dir("p1"), p2 = dir("p2");
  writeFile(p2 + "/access.log", "two");
  BlockReader file;
  std::string found, prefix;
  // The gap ends the search before p2 is reached, although the file is there; the same list
  // without the gap succeeds below.
  EXPECT_FALSE(searchList(p1 + "/;;" + p2 + "/", "ACCESS.LOG", file, prefix,
                          found));
  EXPECT_FALSE(searchList("", "ACCESS.LOG", file, prefix, found));
  ASSERT_TRUE(searchList(p1 + "/;" + p2 + "/", "ACCESS.LOG", file, prefix,
                         found));
  EXPECT_EQ(found, p2 + "/access.log");
  closeBlocks(file);
}

}  // namespace common
