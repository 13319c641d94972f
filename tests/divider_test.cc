// Whole runs of the divider sab_len on real files, packing with the real lha.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "tests/divider_runs.h"
#include "tests/support/program_runner.h"

using common::diskFreeBytes;
using common::fileSize;
using common::readFileBytes;
using common::truncateFile;

namespace {

// Error reports on standard output end with this banner. Tests that compare a whole report append
// it, so its indentation and both blank CR LF lines count byte for byte.
const std::string kClosing =
    "\r\n                                       Parvox file divider SAB_LEN v.1.08\r\n\r\n";

// The fixed part is padded with spaces to 59 bytes, so the name starts at offset 59 and a line is
// 59 bytes plus the name's length. A ten-character date and the 26 bytes after it fill 36 of them,
// so the resize pads and cuts nothing. Tests that need a line of an exact length count on this.
std::string wterm(const std::string& date, const std::string& name = "NIFTY") {
  std::string line = date + "  13    [00:03:10]      30";
  line.resize(59, ' ');
  return line + name;
}

// Four calls around the first of March of `year`.
std::string fourLines(const std::string& year) {
  // With a cut-off of 1 March the boundary falls in the middle: the first two lines are split off
  // and the last two stay. The last day of February in the list and the first of March sit right
  // on either side of it, so a comparison that is off by one day shows.
  return wterm(year + "/02/27") + "\r\n" + wterm(year + "/02/28") + "\r\n" +
         wterm(year + "/03/01") + "\r\n" + wterm(year + "/03/02") + "\r\n";
}

using Names = std::vector<std::string>;

// The names of the files and directories under the scratch directory, in
// order (".keep" files left out).
Names filesIn(const ScratchDir& s) {
  // Paths are taken relative to the scratch directory, and directories are listed as well as
  // files, so a lone "bin/lha" gives both "bin" and "bin/lha". Sorting is needed because directory
  // iteration has no defined order and callers compare the whole list, which is how stray
  // temporary files are noticed.
  Names names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(s.dir)) {
    std::string name = std::filesystem::relative(entry.path(), s.dir).string();
    if (entry.path().filename() != ".keep") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string lhaListing(const std::string& archive) {
  std::string out;
  // The quotes keep an archive path with a space, such as "arc dir/SABLEN93.LZH", one argument.
  // Errors of lha are discarded, so a missing archive gives a listing without the member, and the
  // caller's search fails.
  std::string command = "lha l '" + archive + "' 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}


}  // namespace

// The cut-off is given once with a two-digit and once with a four-digit year, and both have to
// give the same division. The day of the cut-off itself belongs to the kept side: 03/01 stays in
// the log.
TEST(DividerRun, SplitsTheFourLinesOfTheExample) {
  for (const auto& [year, cutOff] : std::initializer_list<std::pair<std::string, std::string>>{
           {"1993", "-P930301"}, {"2026", "-P20260301"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", fourLines(year));
    // The placeholder is there for its directory: the divider does not create a missing output
    // directory but stops with an error.
    s.write("out/.keep", "");
    ProgramResult r = divide(s, {cutOff, "WTERM.TEL", "out/"});
    EXPECT_EQ(r.exitCode, 0) << readable(r.out);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(s.read("out/WTERM.002"),
              wterm(year + "/02/27") + "\r\n" + wterm(year + "/02/28") + "\r\n");
    EXPECT_EQ(s.read("WTERM.TEL"),
              wterm(year + "/03/01") + "\r\n" + wterm(year + "/03/02") + "\r\n");
    EXPECT_FALSE(s.exists("out/YRN_DIV.TMP"));
  }
}

// The extension is the month before the cut-off, not the month of the lines: the old call is of
// November, yet -P930101 puts it into WTERM.012. January has to wrap round to 12, and December
// gives 11.
TEST(DividerRun, NamesSplitFilesAfterTheMonthBeforeTheCutOff) {
  struct Case { const char* cutOff; const char* splitName; };
  for (const Case& c : std::initializer_list<Case>{{"-P930101", "WTERM.012"},
                                                   {"-P931201", "WTERM.011"},
                                                   {"-P20000101", "WTERM.012"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", wterm("1992/11/30") + "\r\n" + wterm("2026/03/01") + "\r\n");
    ProgramResult r = divide(s, {c.cutOff, "WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(s.read(c.splitName), wterm("1992/11/30") + "\r\n") << c.cutOff;
    EXPECT_EQ(s.read("WTERM.TEL"), wterm("2026/03/01") + "\r\n");
  }
}

// The earlier content is no call line, so this also shows that what stands in the split file is
// carried over as it is, ahead of the new lines. The second run finds only calls from the cut-off
// day on, and must then leave the file alone rather than rewrite it as empty.
TEST(DividerRun, AppendsToAnExistingSplitFileAndNeverEmptiesIt) {
  ScratchDir s;
  const std::string earlier = "an earlier split\r\n";
  s.write("WTERM.002", earlier);
  s.write("WTERM.TEL", fourLines("1993"));
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  const std::string both = earlier + wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n";
  EXPECT_EQ(s.read("WTERM.002"), both);
  // Nothing is left to split: the split file stays byte for byte.
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_EQ(s.read("WTERM.002"), both);
  EXPECT_EQ(s.read("WTERM.TEL"), wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n");
}

// The shortened log takes the old one's place by a rename. Renaming over the name given on the
// command line would turn the link into a plain file and leave logs/WTERM.TEL at its full length,
// so the link must be resolved first. The mode has to be carried over too, since the new file does
// not inherit it.
TEST(DividerRun, ShortensTheLogALinkPointsToAndKeepsItsPermissions) {
  ScratchDir s;
  s.write("logs/WTERM.TEL", fourLines("1993"));
  std::filesystem::permissions(s.path("logs/WTERM.TEL"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
  std::filesystem::create_symlink("logs/WTERM.TEL", s.path("WTERM.TEL"));
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(s.path("WTERM.TEL")));
  const std::string kept = wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n";
  EXPECT_EQ(s.read("logs/WTERM.TEL"), kept);
  EXPECT_EQ(std::filesystem::status(s.path("logs/WTERM.TEL")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // With no output directory named, the split file goes to the current directory, not to the one
  // the link leads to.
  EXPECT_EQ(s.read("WTERM.002"), wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n");
  EXPECT_FALSE(s.exists("YRN_DIV.TMP"));
  EXPECT_FALSE(s.exists("logs/YRN_DIV.TMP"));
}

TEST(DividerRun, KeepsLongLinesWholeOnEitherSide) {
  ScratchDir s;
  // 59 fixed bytes and a name of 241 make a line of 300 bytes. The input ends its lines with LF
  // alone, while both outputs are expected with CR LF.
  const std::string oldLine = wterm("1993/02/27", std::string(300 - 59, 'o'));
  const std::string newLine = wterm("1993/03/01", std::string(300 - 59, 'n'));
  ASSERT_EQ(oldLine.size(), 300u);
  s.write("WTERM.TEL", oldLine + "\n" + newLine + "\n");
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_EQ(s.read("WTERM.002"), oldLine + "\r\n");
  EXPECT_EQ(s.read("WTERM.TEL"), newLine + "\r\n");
}

// A line without a date follows the calls before it: until the first newer call it goes with the
// old lines, after that it stays in the log. So the header is split off and the note, which comes
// after 03/01, is kept. Dated lines are judged one by one, which is why 02/28 is split off
// although it stands after a newer call.
TEST(DividerRun, PlacesEveryLineAndCreatesNoEmptySplitFile) {
  const std::string header = "=== calls ===", note = "note";
  const std::string log = header + "\r\n" + wterm("1993/02/27") + "\r\n" + wterm("1993/03/01") +
                          "\r\n" + note + "\r\n" + wterm("1993/02/28") + "\r\n";
  struct Case {
    std::vector<std::string> args;
    std::string split;  // "" when no split file may exist
    std::string kept;
    const char* what;
  };
  // With -E the old lines are dropped, so neither a split file nor, even with -A, an archive may
  // appear. A missing or an empty cut-off leaves the log byte for byte. When everything is old,
  // the log stays as an empty file instead of being deleted.
  for (const Case& c : std::initializer_list<Case>{
           {{"-P930301", "WTERM.TEL"},
            header + "\r\n" + wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n",
            wterm("1993/03/01") + "\r\n" + note + "\r\n", "in any order"},
           {{"-P930301", "-E", "WTERM.TEL"}, "", wterm("1993/03/01") + "\r\n" + note + "\r\n",
            "-E drops"},
           {{"-P930301", "-A", "-E", "WTERM.TEL"}, "",
            wterm("1993/03/01") + "\r\n" + note + "\r\n", "-A with -E"},
           {{"WTERM.TEL"}, "", log, "no cut-off"},
           {{"-P", "WTERM.TEL"}, "", log, "an empty cut-off"},
           {{"-P930201", "WTERM.TEL"}, header + "\r\n", log.substr(header.size() + 2),
            "all after, the header before them split off"},
           {{"-P940101", "WTERM.TEL"}, log, "", "all before"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", log);
    ProgramResult r = divide(s, c.args);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(s.read("WTERM.TEL"), c.kept) << c.what;
    // The name follows the cut-off's month as elsewhere: January gives 012, February 001, March
    // 002. The cases without a cut-off also fall to WTERM.002, where only its absence is checked.
    std::string splitName = c.args[0] == "-P940101"   ? "WTERM.012"
                            : c.args[0] == "-P930201" ? "WTERM.001"
                                                      : "WTERM.002";
    if (c.split.empty()) {
      EXPECT_FALSE(s.exists(splitName)) << c.what;
      EXPECT_FALSE(s.exists("WTERM.255")) << c.what;
    } else {
      EXPECT_EQ(s.read(splitName), c.split) << c.what;
    }
    EXPECT_FALSE(s.exists("SABLEN93.LZH")) << c.what;
  }
}

// The option letter is accepted in lower case as well. Absolute paths begin with a slash too, and
// other tests pass them as log names, so the divider has to tell an option from a path. The leap
// day checks that 02/29 counts as before 03/01.
TEST(DividerRun, TakesASlashOptionLikeADashOne) {
  ScratchDir s;
  s.write("WTERM.TEL", wterm("1992/02/29") + "\r\n" + wterm("1992/03/01") + "\r\n");
  EXPECT_EQ(divide(s, {"/p920301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_EQ(s.read("WTERM.002"), wterm("1992/02/29") + "\r\n");
}

// The archive's year is that of the month before the cut-off, so a cut-off on 1 January belongs to
// the year before: -P930101 gives SABLEN92.LZH and -P20000101 gives SABLEN99.LZH. The call of
// 1992/12/31 is old for each of the three cut-offs, and the one of 03/01 is new.
TEST(DividerRun, PacksTheSplitFileIntoTheYearsArchive) {
  struct Case { const char* cutOff; const char* year; const char* archive; const char* split; };
  for (const Case& c : std::initializer_list<Case>{
           {"-P930301", "1993", "SABLEN93.LZH", "WTERM.002"},
           {"-P930101", "1993", "SABLEN92.LZH", "WTERM.012"},
           {"-P20000101", "2000", "SABLEN99.LZH", "WTERM.012"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", wterm("1992/12/31") + "\r\n" + wterm(std::string(c.year) + "/03/01") +
                             "\r\n");
    // The space in the directory's name checks that the path reaches the archiver as one argument.
    // With -A the split file is made in TMP and only the archive goes to the output directory,
    // hence two directories.
    s.write("arc dir/.keep", "");
    s.write("tmp/.keep", "");
    ProgramResult r = divide(s, {"-A", c.cutOff, "WTERM.TEL", "arc dir"},
                             {{"TMP", s.path("tmp")}});
    EXPECT_EQ(r.exitCode, 0);
    // Reports show the base name padded to eight characters. Skipping the five letters of "WTERM"
    // leaves ".002", so the text expected is "WTERM   .002".
    std::string splitShown = std::string("WTERM   ") + (c.split + 5);
    EXPECT_NE(r.out.find("\r\n 保存用料金データを圧縮しました。\r\n\r\n 保存file : " + splitShown +
                         "\r\n 圧縮file : arc dir/" + c.archive + "\r\n\r\n"),
              std::string::npos)
        << readable(r.out);
    // A space before the name and a line end after it mean that the member is stored under its
    // bare name. One packed with its path, such as tmp/WTERM.002, would not match.
    EXPECT_NE(lhaListing(s.path(std::string("arc dir/") + c.archive)).find(
                  std::string(" ") + c.split + "\n"),
              std::string::npos);
    EXPECT_FALSE(s.exists(std::string("tmp/") + c.split)) << "packed and deleted";
    EXPECT_EQ(s.read("WTERM.TEL"), wterm(std::string(c.year) + "/03/01") + "\r\n");
  }
}

TEST(DividerRun, AddsToTheMonthAlreadyInTheArchive) {
  // The archiver replaces a member of the same name: the lines packed by an
  // earlier run must come back in the new member, once.
  ScratchDir s;
  const std::string earlier = wterm("1993/02/01") + "\r\n";
  const std::string later = wterm("1993/02/27") + "\r\n";
  s.write("WTERM.TEL", earlier + wterm("1993/03/01") + "\r\n");
  ASSERT_EQ(divide(s, {"-A", "-P930301", "WTERM.TEL"}).exitCode, 0);
  // Unless the first run left a good archive, the second has nothing to add to, so these checks
  // end the test instead of letting it go on.
  ASSERT_EQ(lhaMember(s.path("SABLEN93.LZH"), "WTERM.002"), earlier);

  s.write("WTERM.TEL", later + wterm("1993/03/01") + "\r\n");
  ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find(" 保存用料金データを圧縮しました。"), std::string::npos) << readable(r.out);
  // The order matters as well as the content: the lines unpacked from the old member come first
  // and the newly split ones after them.
  EXPECT_EQ(lhaMember(s.path("SABLEN93.LZH"), "WTERM.002"), earlier + later);
  // Nothing else is left: no split file, no copy of the archive, no .bak.
  EXPECT_EQ(filesIn(s), (Names{"SABLEN93.LZH", "WTERM.TEL"}));
  EXPECT_EQ(s.read("WTERM.TEL"), wterm("1993/03/01") + "\r\n");
}

// The three archivers fail in different ways: one empties the archive and returns an error, one
// writes junk and returns 0, and one returns lha's own status but is told to pack another file. So
// the exit status alone cannot decide success, and the archive in use must not be the one handed
// to the archiver.
TEST(DividerRun, LeavesTheOldArchiveWholeWhenTheArchiverFails) {
  // Archivers that ruin the archive they are given, and one that writes
  // something else into it and says it did its work.
  for (const char* archiver : {"#!/bin/sh\n: > \"$2\"\nexit 1\n",
                               "#!/bin/sh\necho broken > \"$2\"\nexit 0\n",
                               "#!/bin/sh\nexec /usr/bin/lha a \"$2\" OTHER\n"}) {
    ScratchDir s;
    s.write("WTERM.TEL", wterm("1993/02/01") + "\r\n" + wterm("1993/03/01") + "\r\n");
    ASSERT_EQ(divide(s, {"-A", "-P930301", "WTERM.TEL"}).exitCode, 0);
    const std::string archive = s.read("SABLEN93.LZH");
    ASSERT_FALSE(archive.empty());
    s.write("WTERM.TEL", wterm("1993/02/27") + "\r\n" + wterm("1993/03/01") + "\r\n");
    s.write("OTHER", "other\r\n");
    s.write("bin/lha", archiver);
    std::filesystem::permissions(s.path("bin/lha"), std::filesystem::perms::owner_all);
    // The scratch bin directory is named by its absolute path because the divider passes over
    // relative entries of PATH. Standing first, it is found before the real lha.
    ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"},
                             {{"PATH", s.path("bin") + ":/usr/bin:/bin"}});
    // A failed packing is reported but does not change the exit code, since the log itself has
    // been divided and no line is lost.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find(" × 保存用料金データの圧縮が出来ませんでした ×"), std::string::npos)
        << readable(r.out);
    EXPECT_EQ(s.read("SABLEN93.LZH"), archive) << archiver;
    // The packed line is in the archive, the new one in the split file.
    EXPECT_EQ(s.read("WTERM.002"), wterm("1993/02/27") + "\r\n");
    EXPECT_EQ(filesIn(s), (Names{"OTHER", "SABLEN93.LZH", "WTERM.002", "WTERM.TEL", "bin",
                                 "bin/lha"}));
    // Run again with the real archiver, the split file is packed.
    r = divide(s, {"-A", "-P930301", "WTERM.TEL"});
    EXPECT_NE(r.out.find(" 保存用料金データを圧縮しました。"), std::string::npos) << readable(r.out);
    EXPECT_EQ(lhaMember(s.path("SABLEN93.LZH"), "WTERM.002"),
              wterm("1993/02/01") + "\r\n" + wterm("1993/02/27") + "\r\n");
    EXPECT_FALSE(s.exists("WTERM.002"));
  }
}

// Lines are read in blocks of 1 MB. Whatever place of a line's end the
// block ends at, and whichever end the line has, every line goes whole to
// its side with CR LF; old and new calls alternate, so each side gets runs
// of lines between the other's.
TEST(DividerRun, EndsEveryLineWithCrLfWhereverTheReadBlockEnds) {
  // This has to equal the size of the divider's read block. With another size the test would still
  // pass but would no longer put a line's end on the block's edge.
  constexpr size_t kBlock = 1024 * 1024;
  const std::vector<std::string> endings = {"\r\n", "\n", "\r"};
  for (const std::string& ending : endings) {
    // For CR LF the block ends before the CR, between CR and LF, and after the LF; for a
    // single-byte end, before and after it. The middle case is the delicate one: a reader that
    // takes the CR as a whole line end must not see the LF that opens the next block as an empty
    // line.
    for (size_t inEnding = 0; inEnding <= ending.size(); ++inEnding) {
      std::string log, split, kept;
      // Each call extends the input and the expected side together. Dates can be compared as
      // strings because yyyy/mm/dd has a fixed width, and the expected line ends in CR LF whatever
      // end the input has.
      const auto add = [&](const std::string& date, const std::string& name,
                           const std::string& end) {
        const std::string line = wterm(date, name);
        log += line + end;
        (date < "1993/03/01" ? split : kept) += line + "\r\n";
      };
      // Whole lines up to near the block's end, then one whose name makes
      // the line's end stand `inEnding` bytes before the block's end.
      for (int i = 0; log.size() + 200 < kBlock; ++i) {
        add(i % 3 == 0 ? "1993/03/01" : "1993/02/27", "NIFTY", endings[i % 3]);
      }
      // The loop above adds at most 66 bytes at a time and stops once 200 or fewer are left, so
      // between 135 and 200 remain. Less the 59 fixed bytes and at most 2 of the line's end, the
      // name is at least 74 bytes long and this unsigned subtraction cannot wrap. The line then
      // ends exactly `inEnding` bytes before the block does.
      const size_t nameBytes = kBlock - inEnding - log.size() - wterm("", "").size();
      add("1993/02/28", std::string(nameBytes, 'n'), ending);
      add("1993/03/02", "PC-VAN", "\r\n");
      // These lines lie beyond the edge, alternate between the sides and go through all three line
      // ends, so a reader that loses its place at the edge shows it in what follows.
      for (int i = 0; i < 9; ++i) add(i % 2 ? "1993/02/26" : "1993/03/03", "ASCII", endings[i % 3]);
      // This guards the arithmetic above: if the format of the lines changes, the test stops here
      // instead of quietly testing some other place.
      ASSERT_EQ(log.substr(kBlock - inEnding, ending.size()), ending);
      ScratchDir s;
      s.write("WTERM.TEL", log);
      EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
      const std::string where = std::to_string(ending.size()) + " " + std::to_string(inEnding);
      EXPECT_EQ(s.read("WTERM.002"), split) << where;
      EXPECT_EQ(s.read("WTERM.TEL"), kept) << where;
    }
  }
}

// Short runs of lines that alternate between the sides are gathered and
// written together, in pieces of 256 KB; a long run between them keeps its
// place on its side.
TEST(DividerRun, KeepsTheOrderOfShortAndLongRunsOnEachSide) {
  std::string log, split, kept;
  int calls = 0;
  // The running number makes each line unique, so a lost, doubled or misplaced line shows up in
  // the comparison.
  const auto add = [&](bool old, int lines, const std::string& end) {
    for (int i = 0; i < lines; ++i) {
      const std::string line = wterm(old ? "1993/02/27" : "1993/03/01", std::to_string(++calls));
      log += line + end;
      (old ? split : kept) += line + "\r\n";
    }
  };
  // The 6000 short runs have two lines on average, which gives each side about 6000 lines of over
  // 60 bytes, well past 256 KB. The run of 5000 is past that size by itself and must not overtake
  // lines still waiting to be written. It falls on the old side in rounds 0 and 2 and on the new
  // side in round 1.
  for (int round = 0; round < 3; ++round) {
    // Over 256 KB gathered on each side, then over 256 KB at once on one.
    for (int i = 0; i < 6000; ++i) add(i % 2 == 0, 1 + i % 3, i % 5 == 0 ? "\n" : "\r\n");
    add(round % 2 == 0, 5000, "\r\n");
    add(round % 2 != 0, 300, "\r");
  }
  ScratchDir s;
  s.write("WTERM.TEL", log);
  EXPECT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  EXPECT_EQ(s.read("WTERM.002"), split);
  EXPECT_EQ(s.read("WTERM.TEL"), kept);
}

// Old and new lines that alternate in short runs, with notes among them:
// a note goes with the old lines until a new line has come, and stays
// after it; each kind of line end gives the same lines, ended by CR LF.
// Each side gets over 256 KB, so that what is gathered for it is written
// more than once.
TEST(DividerRun, RoutesAlternatingRunsAndTheNotesAmongThem) {
  for (const std::string end : {"\r\n", "\r", "\n"}) {
    for (const bool drop : {false, true}) {
      std::string log, split, kept;
      bool metNewer = false;
      for (int i = 0; i < 24000; ++i) {
        const bool note = i % 7 == 3;
        // After the first 20 lines the calls change sides in pairs: 20 and 21 are old, 22 and 23
        // new, and so on, which keeps the runs short.
        const bool old = i < 20 || (i / 2) % 2 == 0;
        // Lines of the format, and every third a line that only resembles
        // one (the date first).
        const std::string date = old ? "1993/02/27" : "1993/03/01";
        const std::string line = note       ? "note " + std::to_string(i)
                                 : i % 3    ? date + "  13:00:00  [00:03:10]     30  " + std::to_string(i)
                                            : wterm(date, std::to_string(i));
        log += line + end;
        const bool toSplit = note ? !metNewer : old;
        if (!note && !old) metNewer = true;
        (toSplit ? split : kept) += line + "\r\n";
      }
      ScratchDir s;
      s.write("WTERM.TEL", log);
      std::vector<std::string> args = {"-P930301", "WTERM.TEL"};
      // -E must change only what becomes of the old lines. The kept side, including which notes
      // stay, is expected to be the same with and without it.
      if (drop) args.insert(args.begin(), "-E");
      const std::string what = std::to_string(end.size()) + (drop ? " -E" : "");
      EXPECT_EQ(divide(s, args).exitCode, 0) << what;
      EXPECT_EQ(s.read("WTERM.TEL"), kept) << what;
      if (drop) {
        EXPECT_FALSE(s.exists("WTERM.002")) << what;
      } else {
        EXPECT_EQ(s.read("WTERM.002"), split) << what;
      }
    }
  }
}

TEST(DividerRun, KeepsTheBytesFromAMidFileEndMarkAfterTheKeptLines) {
  // The literal is in two parts because a hex escape takes in as many hex digits as follow it:
  // written as one, the "a" and "f" of "after" would become part of the escape.
  std::string tail = "\x1A" "after the mark\r\n";
  // The multiplier is odd, so 256 consecutive steps give each byte value once. The tail thus
  // contains zero bytes, CR, LF and further end marks, and any of them being interpreted would
  // change it.
  for (int i = 0; i < 70000; ++i) tail += static_cast<char>((i * 7919) % 256);
  // An old call behind the mark must stay with the tail: from the mark on, the bytes are copied
  // and no longer read as lines.
  tail += wterm("1993/02/01") + "\r\n";
  struct Case { std::string log; std::string kept; const char* what; };
  // If the mark directly ends a line, that line still gets its CR LF before the tail. Marks with
  // nothing but marks after them are padding and are dropped, so the same byte is kept or removed
  // depending on what follows it.
  for (const Case& c : std::initializer_list<Case>{
           {fourLines("1993") + tail, wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n" + tail,
            "after a line end"},
           {wterm("1993/02/27") + "\r\n" + wterm("1993/03/01") + tail,
            wterm("1993/03/01") + "\r\n" + tail, "ending a line"},
           {wterm("1993/02/27") + "\r\n" + tail, tail, "after the split lines only"},
           // DOS padding at the very end is no data and goes.
           {fourLines("1993") + "\x1A\x1A", wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n",
            "padding"}}) {
    ScratchDir s;
    s.write("WTERM.TEL", c.log);
    ProgramResult r = divide(s, {"-P930301", "WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(s.read("WTERM.TEL"), c.kept) << c.what;
    EXPECT_EQ(s.read("WTERM.002").find('\x1A'), std::string::npos) << c.what;
  }
}

// Opening a FIFO for reading waits until a writer comes, and /dev/zero has no end, so the kind of
// file must be checked before anything is read; otherwise the run would hang.
TEST(DividerRun, RefusesALogThatIsNoRegularFile) {
  ScratchDir s;
  ASSERT_EQ(mkfifo(s.path("FIFO.TEL").c_str(), 0600), 0);
  for (const std::string& log : {s.path("FIFO.TEL"), std::string("/dev/null"),
                                 std::string("/dev/zero")}) {
    ProgramResult r = divide(s, {"-P930301", log});
    EXPECT_EQ(r.exitCode, 12) << log;
    EXPECT_EQ(r.out, "\r\n入力された file は料金fileではありません。 通常のfileを指定して下さい。\r\n"
                     "(装置や FIFO などは分割できません)\r\n\r\n入力file : " + log + "\r\n" + kClosing)
        << log;
    EXPECT_EQ(filesIn(s), (Names{"FIFO.TEL"})) << log;
  }
  // Dividing replaces the log with a new file. Done to one of these names, and for /dev/null by
  // root, that would leave a regular file where the FIFO or the device was.
  EXPECT_TRUE(std::filesystem::is_fifo(s.path("FIFO.TEL")));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(DividerRun, RefusesACutOffThatIsNoDate) {
  // The cases cover a wrong number of digits, no digits at all, months 99 and 13, and days 32 and
  // 00. A bare -P is not among them: it counts as no cut-off and leaves the log as it is.
  for (const char* cutOff : {"-P99999999", "-Pxyz", "-P9303", "-P931301", "-P930132", "-P930300"}) {
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    ProgramResult r = divide(s, {cutOff, "WTERM.TEL"});
    EXPECT_EQ(r.exitCode, 13) << cutOff;
    // Adding 2 skips "-P", since the report repeats the date just as it was typed.
    EXPECT_EQ(r.out, "\r\n区切れ日の指定が正しくありません。\r\n"
                     "区切れ日は -Pyymmdd か -Pyyyymmdd で、月は 01～12、日は 01～31 です。\r\n"
                     "\r\n区切れ日 : " + std::string(cutOff + 2) + "\r\n" + kClosing)
        << cutOff;
    EXPECT_EQ(s.read("WTERM.TEL"), fourLines("1993")) << cutOff;
    EXPECT_EQ(filesIn(s), (Names{"WTERM.TEL"})) << cutOff;
  }
}

TEST(DividerRun, ReadsTwoDigitYearsUpTo2079) {
  // The year has two digits here, so comparing the text would put "00/01/05" before "99/12/31".
  // The lines come out right only if 00 is read as 2000 and 99 as 1999, in the log as well as in a
  // short cut-off.
  auto kt = [](const std::string& date) { return date + "(金)  14:02:11  [00:02:14]     \\30  PC-VAN"; };
  const std::string log = kt("99/12/31") + "\r\n" + kt("00/01/05") + "\r\n";
  for (const char* cutOff : {"-P20000101", "-P000101"}) {
    ScratchDir s;
    s.write("KT.TEL", log);
    ProgramResult r = divide(s, {"-A", cutOff, "KT.TEL"});
    EXPECT_EQ(r.exitCode, 0) << cutOff;
    EXPECT_EQ(s.read("KT.TEL"), kt("00/01/05") + "\r\n") << cutOff;
    EXPECT_EQ(lhaMember(s.path("SABLEN99.LZH"), "KT.012"), kt("99/12/31") + "\r\n") << cutOff;
  }
}

// Exit code 150 is expected where the planted name is one the run needs; then nothing may change,
// not even the log. The names expected to give 0 are not used, so the division goes through beside
// them. With -A the split file is made in TMP, which is why it is planted there for those runs.
TEST(DividerRun, RefusesWhatIsPlantedInTheWayOfItsFiles) {
  // Another user's link or FIFO where the split file or the archive goes;
  // the names of the temporary file of earlier versions too, which are
  // never used.
  struct Case { const char* planted; bool fifo; std::vector<std::string> args; int want; };
  for (const Case& c : std::initializer_list<Case>{
           {"tmp/WTERM.002", false, {"-A", "-P930301", "WTERM.TEL"}, 150},
           {"tmp/WTERM.002", true, {"-A", "-P930301", "WTERM.TEL"}, 150},
           {"WTERM.002", false, {"-P930301", "WTERM.TEL"}, 150},
           {"WTERM.002", true, {"-P930301", "WTERM.TEL"}, 150},
           {"SABLEN93.LZH", false, {"-A", "-P930301", "WTERM.TEL"}, 150},
           {"tmp/YRN_DIV.TMP", true, {"-A", "-P930301", "WTERM.TEL"}, 0},
           {"tmp/YRN_DIV.TMP", false, {"-A", "-P930301", "WTERM.TEL"}, 0},
           {"YRN_DIV.TMP", false, {"-P930301", "WTERM.TEL"}, 0}}) {
    SCOPED_TRACE(std::string(c.planted) + (c.fifo ? " as a FIFO" : " as a link"));
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    s.write("victim", "the victim's\r\n");
    s.write("tmp/.keep", "");
    if (c.fifo) {
      ASSERT_EQ(mkfifo(s.path(c.planted).c_str(), 0666), 0);
    } else {
      std::filesystem::create_symlink(s.path("victim"), s.path(c.planted));
    }
    const Names before = filesIn(s);
    ProgramResult r = divide(s, c.args, {{"TMP", s.path("tmp")}});
    EXPECT_EQ(r.exitCode, c.want) << readable(r.out);
    // This is what a link that was followed would alter: the divider's writes would have landed in
    // the file it points to.
    EXPECT_EQ(s.read("victim"), "the victim's\r\n");
    if (c.want == 150) {
      // The report names the file as the divider builds its path: under TMP that is the absolute
      // directory plus the name, with 4 skipping "tmp/", while in the current directory it is the
      // bare name.
      EXPECT_EQ(r.out, "\r\n出力先ディスクが書き込み禁止になっています。\r\n\r\n指定出力先 : " +
                           (std::string(c.planted).rfind("tmp/", 0) == 0 ? s.path("tmp") + "/" + (c.planted + 4)
                                                                          : std::string(c.planted)) +
                           "\r\n" + kClosing);
      EXPECT_EQ(s.read("WTERM.TEL"), fourLines("1993"));
      EXPECT_EQ(filesIn(s), before);
    } else {
      EXPECT_EQ(s.read("WTERM.TEL"), wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n");
    }
    if (c.fifo) {
      EXPECT_TRUE(std::filesystem::is_fifo(s.path(c.planted)));
    }
  }
}

TEST(DividerRun, UsesOnlyTheUsersOwnSplitFile) {
  // Only root can give a file to another user, so the situation cannot be set up otherwise. The
  // planted file is a regular one, which leaves its owner as the reason to refuse it.
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  ScratchDir s;
  s.write("WTERM.TEL", fourLines("1993"));
  s.write("tmp/WTERM.002", "another user's\r\n");
  ASSERT_EQ(chown(s.path("tmp/WTERM.002").c_str(), 65534, 65534), 0);
  ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"}, {{"TMP", s.path("tmp")}});
  EXPECT_EQ(r.exitCode, 150);
  EXPECT_EQ(s.read("tmp/WTERM.002"), "another user's\r\n");
  EXPECT_EQ(s.read("WTERM.TEL"), fourLines("1993"));
}

TEST(DividerRun, RunsOnlyTheArchiverOfAnAbsolutePathDirectory) {
  // An lha planted in TMP and in the current directory, reached through
  // "." or a relative directory of PATH.
  for (const char* path : {".:/usr/bin:/bin", "tmp:/usr/bin:/bin", ":/usr/bin:/bin", "."}) {
    SCOPED_TRACE(path);
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    const std::string planted = "#!/bin/sh\ntouch '" + s.path("planted.ran") + "'\nexit 0\n";
    // The copy in tmp/tmp is the one that the relative entry "tmp" would lead to if the search
    // were made with TMP as the current directory.
    for (const char* where : {"lha", "tmp/lha", "tmp/tmp/lha"}) {
      s.write(where, planted);
      std::filesystem::permissions(s.path(where), std::filesystem::perms::owner_all);
    }
    std::filesystem::create_symlink("/bin/date", s.path("date"));
    ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"},
                             {{"TMP", s.path("tmp")}, {"PATH", path}});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(s.exists("planted.ran"));
    const bool realLha = std::string(path) != ".";
    EXPECT_EQ(r.out.find(" 保存用料金データを圧縮しました。") != std::string::npos, realLha)
        << readable(r.out);
  }
}

TEST(DividerRun, NeverCutsAPath) {
  // A directory path of 251 bytes: V (255 bytes) and V.TEL (259) are two files.
  ScratchDir s;
  // The directory is built of parts of at most 100 characters, because one name may not exceed 255
  // bytes on common file systems. The lengths are worked out from the scratch directory's own,
  // which can differ from run to run.
  std::string dir = "d";
  while (s.path(dir).size() < 250) dir += "/" + std::string(std::min<size_t>(100, 250 - s.path(dir).size() - 1), 'd');
  // The directory comes to 250 bytes, so the name is four letters long and the path 255 bytes. If
  // the path of the log, 259 bytes, were cut at 255, it would name this other file, and the
  // divider would work on that one.
  const std::string v = s.path(dir) + "/" + std::string(255 - s.path(dir).size() - 1, 'V');
  ASSERT_EQ(v.size(), 255u);
  std::filesystem::create_directories(s.path(dir));
  s.write(std::filesystem::relative(v, s.dir).string(), "untouched\r\n");
  s.write(std::filesystem::relative(v + ".TEL", s.dir).string(), fourLines("1993"));
  // An output directory of 256 bytes, named without its final separator.
  std::string out = s.path(dir) + "/" + std::string(256 - s.path(dir).size() - 1, 'o');
  ASSERT_EQ(out.size(), 256u);
  std::filesystem::create_directories(out);
  ProgramResult r = divide(s, {"-P930301", v + ".TEL", out});
  EXPECT_EQ(r.exitCode, 0) << readable(r.out);
  EXPECT_EQ(s.read(std::filesystem::relative(v, s.dir).string()), "untouched\r\n");
  EXPECT_EQ(s.read(std::filesystem::relative(v + ".TEL", s.dir).string()),
            wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n");
  // The split file takes its base name from the log, here VVVV, giving VVVV.002 in the output
  // directory whose path is 256 bytes long.
  const std::string split = std::filesystem::relative(out + "/" + v.substr(v.rfind('/') + 1, 8) + ".002", s.dir);
  EXPECT_EQ(s.read(split), wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n");

  // A name the system cannot take is reported, named whole.
  const std::string tooLong = s.path(std::string(300, 'L') + ".TEL");
  r = divide(s, {"-P930301", tooLong});
  // On Linux 36 is ENAMETOOLONG; the system's error number becomes the exit code and is printed in
  // the report as well.
  EXPECT_EQ(r.exitCode, 36);
  EXPECT_EQ(r.out, "\r\nディスク読み込みの際にエラーが発生しました。\r\n\r\n入力file  : " + tooLong +
                       "\r\nError番号 : 36\r\n" + kClosing);
}

TEST(DividerRun, GivesEveryFileItMakesTheLogsPermissionsAndOwner) {
  using std::filesystem::perms;
  // Mode 0640 differs from the 0644 that a new file usually gets and from the 0600 of a typical
  // temporary file, so a file whose mode was not set from the log's stands out.
  const perms mode = perms::owner_read | perms::owner_write | perms::group_read;
  ScratchDir s;
  s.write("WTERM.TEL", fourLines("1993"));
  std::filesystem::permissions(s.path("WTERM.TEL"), mode);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(s.path("WTERM.TEL").c_str(), 65534, 65534), 0);
  }
  s.write("tmp/.keep", "");
  // This run without -A leaves WTERM.002 in the current directory. The second one makes its split
  // file in TMP and packs it, so afterwards a log, a split file and an archive can all be checked.
  ASSERT_EQ(divide(s, {"-P930301", "WTERM.TEL"}).exitCode, 0);
  s.write("WTERM.TEL", wterm("1993/02/28") + "\r\n");  // the same file, one line more to split
  std::filesystem::create_directory(s.path("arc"));
  ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL", "arc/"}, {{"TMP", s.path("tmp")}});
  EXPECT_NE(r.out.find(" 保存用料金データを圧縮しました。"), std::string::npos) << readable(r.out);
  for (const char* file : {"WTERM.TEL", "WTERM.002", "arc/SABLEN93.LZH"}) {
    struct stat info {};
    ASSERT_EQ(stat(s.path(file).c_str(), &info), 0) << file;
    // The mask removes the file type from st_mode and keeps the permission bits along with setuid,
    // setgid and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << file;
    if (root) {
      EXPECT_EQ(info.st_uid, 65534u) << file;
      EXPECT_EQ(info.st_gid, 65534u) << file;
    }
  }
}


// No split file from an earlier run lies here either. That matters, because with -A a leftover
// split file is packed even when the log has nothing new to split off.
TEST(DividerRun, MakesNoArchiveWhenNothingIsSplitOff) {
  ScratchDir s;
  s.write("WTERM.TEL", wterm("1993/03/01") + "\r\n");
  ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"});
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(s.exists("SABLEN93.LZH"));
}

TEST(DividerRun, KeepsTheSplitFileWhenTheArchiverIsMissingOrFails) {
  const std::string failure =
      "\r\n × 保存用料金データの圧縮が出来ませんでした ×\r\n\r\n"
      "LHA.EXE が path の通ったﾃﾞｨﾚｸﾄﾘにあるかどうか確認して\r\n下さい。\r\n\r\n"
      " 保存file : WTERM   .002\r\n 圧縮file : SABLEN93.LZH\r\n\r\n"
      " 保存file は、残っていますので手動で圧縮して下さい。\r\n\r\n";
  // The fake archiver returns 0 without making an archive, so success must be judged by the
  // archive itself. Both cases have to give the same report, and the old calls must remain in the
  // split file because they have already left the log.
  for (bool fakeArchiver : {false, true}) {
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    // An archiver that reports success and does nothing; or none at all
    // (the clock of the run still needs date).
    s.write("bin/lha", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(s.path("bin/lha"), std::filesystem::perms::owner_all);
    s.write("nolha/.keep", "");
    std::filesystem::create_symlink("/bin/date", s.path("nolha/date"));
    std::string path = fakeArchiver ? s.path("bin") + ":/usr/bin:/bin" : s.path("nolha");
    ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"}, {{"PATH", path}});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, failure) << readable(r.out);
    EXPECT_EQ(s.read("WTERM.002"),
              wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n");
    EXPECT_EQ(s.read("WTERM.TEL"), wterm("1993/03/01") + "\r\n" + wterm("1993/03/02") + "\r\n");
  }
}

TEST(DividerRun, ShowsUsageAndVersion) {
  ScratchDir s;
  ProgramResult none = divide(s, {});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out.rfind("\r\nParvox file divider SAB_LEN version 1.08\r\n\r\n", 0), 0u);
  EXPECT_NE(none.out.find("               MOBAR.TEL   PARVOX.TEL  MYLOG.DAT\r\n"),
            std::string::npos);
  // Of -? and -! the one that comes first decides, and an -E before them does not matter. Options
  // without a log name also lead to the usage text, with nothing divided.
  ProgramResult help = divide(s, {"-E", "-?", "-!"});
  EXPECT_EQ(help.out, none.out);
  EXPECT_EQ(divide(s, {"-P930301"}).out, none.out);
  ProgramResult version = divide(s, {"-!", "-?"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, crlf("\nSAB_LEN version 1.08\n\n\n"
                              "Special thanks for all free software programmer.\n\n"));
  EXPECT_TRUE(std::filesystem::is_empty(s.dir));
}

TEST(DividerRun, ReportsAMissingLog) {
  ScratchDir s;
  // The output directory is missing too, but the log is looked for first, so exit code 2 and the
  // report on the input are expected.
  ProgramResult r = divide(s, {"-P930301", "WTERM.TEL", "out/"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "\r\n入力された file が見つかりません。 fileの存在を確認して下さい。\r\n\r\n"
                   "入力file : WTERM.TEL\r\n" + kClosing);
  EXPECT_TRUE(std::filesystem::is_empty(s.dir));
}

TEST(DividerRun, ReportsAMissingOutputDirectoryAndKeepsTheLog) {
  for (bool withTmp : {false, true}) {
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    std::map<std::string, std::string> env;
    // TMP is set to a usable directory to show that it makes no difference without -A: the split
    // file is not made there instead, and the run fails in the same way.
    if (withTmp) env["TMP"] = s.dir;
    ProgramResult r = divide(s, {"-P930301", "WTERM.TEL", "nodir"}, env);
    EXPECT_EQ(r.exitCode, 150);
    EXPECT_EQ(r.out, "\r\n指定された出力先が存在しません。　出力先ﾃﾞｨﾚｸﾄﾘは、予め存在していなければ\r\n"
                     "なりません。\r\n\r\n指定出力先 : nodir/WTERM.002\r\n" + kClosing);
    EXPECT_EQ(r.err, "sab_len: nodir/WTERM.002 was not written: its directory does not exist "
                     "(DosEr 2)\n");
    EXPECT_EQ(s.read("WTERM.TEL"), fourLines("1993"));
    EXPECT_EQ(filesIn(s), (Names{"WTERM.TEL"}));
  }
}

TEST(DividerRun, ReportsTooLittleRoomForTheTemporaryCopy) {
  ScratchDir s;
  s.write("WTERM.TEL", fourLines("1993"));
  // A sparse log larger than the free space of its own disk.
  int64_t free = diskFreeBytes(s.dir);
  ASSERT_GT(free, 0);
  // Extending the file this way allocates no disk blocks, so the log can claim 1 GiB more than the
  // disk has free. The margin keeps it too large even if some space is freed meanwhile. The four
  // calls remain at its start, where they are read back below.
  ASSERT_TRUE(truncateFile(s.path("WTERM.TEL"), free + (int64_t{1} << 30)));
  ProgramResult r = divide(s, {"-P930301", "WTERM.TEL"});
  EXPECT_EQ(r.exitCode, 101);
  EXPECT_EQ(r.out.rfind("\r\nﾃﾝﾎﾟﾗﾘｰに使用する為の disk 空き容量が足りません。\r\n", 0), 0u);
  // The full size and the unchanged first bytes together show that the log was neither shortened
  // nor replaced before the lack of room was noticed.
  EXPECT_EQ(fileSize(s.path("WTERM.TEL")), free + (int64_t{1} << 30));
  std::string head;
  (void)readFileBytes(s.path("WTERM.TEL"), 0, fourLines("1993").size(), head);
  EXPECT_EQ(head, fourLines("1993"));
  EXPECT_FALSE(s.exists("WTERM.002"));
}

// A disk that fills up under the divider's writes: the report on standard
// output, exit code 101, the log as it was, and one line on standard error
// that names the file that could not be written and the cause; the split
// file among them.
TEST(DividerRun, AFullDiskNamesTheFileThatCouldNotBeWritten) {
  const std::string hint = " was not written: the disk is full (DosEr 101)\n";
  bool namedSplit = false;
  // Each round lets a later write fail, until a run has fewer writes than that and succeeds. The
  // log has to come through whole whichever write it was.
  for (int write = 1; write <= 4; ++write) {
    SCOPED_TRACE("write " + std::to_string(write));
    ScratchDir s;
    s.write("WTERM.TEL", fourLines("1993"));
    s.write("out/.keep", "");
    const ProgramResult r =
        divide(s, {"-P930301", "WTERM.TEL", "out/"},
               {{"LD_PRELOAD", FAULT_SHIM_PATH}, {"FAULT_FAIL", "write:" + std::to_string(write)}});
    if (r.exitCode == 0) break;  // no such write: every write has been failed
    EXPECT_EQ(r.exitCode, 101) << readable(r.out);
    EXPECT_TRUE(r.err.starts_with("sab_len: ") && r.err.ends_with(hint)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Which write belongs to which file is left open; it is enough that one of the failures names
    // the split file by its path in the output directory.
    namedSplit = namedSplit || r.err == "sab_len: out/WTERM.002" + hint;
    EXPECT_EQ(s.read("WTERM.TEL"), fourLines("1993"));
  }
  EXPECT_TRUE(namedSplit);
}

// With a cut-off of 1 March a log called WTERM.002 is its own split file, and one called
// SABLEN93.LZH is the archive the lines would be packed into. Both must be noticed before anything
// is written, or the log would be overwritten by its own output.
TEST(DividerRun, StopsWhenAnOutputWouldBeTheLogItself) {
  struct Case { const char* log; std::vector<std::string> args; const char* shown; };
  for (const Case& c : std::initializer_list<Case>{
           {"WTERM.002", {"-P930301", "WTERM.002"}, "WTERM.002"},
           {"SABLEN93.LZH", {"-A", "-P930301", "SABLEN93.LZH"}, "SABLEN93.LZH"}}) {
    ScratchDir s;
    s.write(c.log, fourLines("1993"));
    ProgramResult r = divide(s, c.args);
    EXPECT_NE(r.exitCode, 0) << c.log;
    EXPECT_EQ(r.out, std::string("\r\n出力するfileが入力された料金fileと同じになります。\r\n"
                                 "料金fileの名前か出力先ﾃﾞｨﾚｸﾄﾘを変えてから再度起動してください。\r\n\r\n"
                                 "入力file : ") + c.log + "\r\n出力file : " + c.shown + "\r\n" +
                         kClosing);
    EXPECT_EQ(s.read(c.log), fourLines("1993")) << c.log;
  }
}

TEST(DividerRun, KeepsThisMonthsPhoneTxtCalls) {
  // In this format the date does not open the line but starts at offset 30, after the padded
  // number, so the divider has to find it there to tell old from new.
  auto phone = [](const std::string& date) {
    std::string line = "0312345678";
    line.resize(30, ' ');
    return line + date + "(木) 13:00:00～13:05:00";
  };
  ScratchDir s;
  s.write("PHONE.TXT", phone("2026/02/26") + "\r\n" + phone("2026/03/05") + "\r\n");
  EXPECT_EQ(divide(s, {"-P20260301", "PHONE.TXT"}).exitCode, 0);
  EXPECT_EQ(s.read("PHONE.002"), phone("2026/02/26") + "\r\n");
  EXPECT_EQ(s.read("PHONE.TXT"), phone("2026/03/05") + "\r\n");
}

// What lha writes while it packs (its progress, "Frozen(100%)") is no line
// of the divider's: it is collected, and shown on standard error only when
// the packing fails, each of its lines after the hint.
TEST(DividerRun, TheArchiversOwnOutputIsShownOnlyWhenPackingFails) {
  const std::string packed =
      "\r\n 保存用料金データを圧縮しました。\r\n\r\n"
      " 保存file : WTERM   .002\r\n 圧縮file : SABLEN93.LZH\r\n\r\n";
  ScratchDir s;
  s.write("WTERM.TEL", fourLines("1993"));
  ProgramResult r = divide(s, {"-A", "-P930301", "WTERM.TEL"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, packed) << readable(r.out);
  EXPECT_EQ(r.err, "");

  // An archiver that says something on both outputs and fails.
  s.write("WTERM.TEL", fourLines("1993"));
  // Commands other than "a" are passed on to the real lha, so the archive left by the first run
  // can still be read and only the packing itself fails.
  s.write("bin/lha",
          "#!/bin/sh\n[ \"$1\" = a ] || exec /usr/bin/lha \"$@\"\n"
          "printf 'WTERM.002\\t- Frozen(52%%) o\\r\\n'\necho 'lha: no room' >&2\nexit 1\n");
  std::filesystem::permissions(s.path("bin/lha"), std::filesystem::perms::owner_all);
  r = divide(s, {"-A", "-P930301", "WTERM.TEL"}, {{"PATH", s.path("bin") + ":/usr/bin:/bin"}});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.find("Frozen"), std::string::npos) << readable(r.out);
  EXPECT_NE(r.out.find(" × 保存用料金データの圧縮が出来ませんでした ×"), std::string::npos);
  // The first "lha: " is the divider's prefix and the second belongs to the archiver's own
  // message. The CR before the line end is gone, and the lines of both outputs appear in the order
  // they were written.
  EXPECT_TRUE(r.err.ends_with("\nsab_len: lha: WTERM.002\t- Frozen(52%) o\n"
                              "sab_len: lha: lha: no room\n"))
      << r.err;
  // The split file holds only this run's lines, although the archive already has the same ones
  // from the first run: after a failure, what was unpacked from the archive must not be left mixed
  // into it.
  EXPECT_EQ(s.read("WTERM.002"), wterm("1993/02/27") + "\r\n" + wterm("1993/02/28") + "\r\n");
}
