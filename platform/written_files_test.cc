/*
 * Checks the opening, reading, removing and replacing of the user's files against real names in a
 * scratch directory. PlantedNames sets up what must be refused, and the tests look at the
 * neighbouring files afterwards as well as at the status, since a followed link would show there.
 * The checks on another user's file run only as root.
 */
#include "platform/written_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace common {
namespace {

constexpr uid_t kNobody = 65534;

// A directory with one name of every kind a file of the user's must not
// be written through; "other" is another user's file when run as root.
struct PlantedNames {
  // "victim" is the target that a write through "link" would change, and "missing" the one that a
  // write through "dangling" would create.
  PlantedNames() {
    t.write("own", "own\r\n");
    t.write("victim", "victim\r\n");
    t.write("other", "other\r\n");
    fs::create_symlink(t.path("victim"), t.path("link"));
    fs::create_symlink(t.path("missing"), t.path("dangling"));
    mkfifo(t.path("fifo").c_str(), 0600);
    fs::create_directory(t.path("dir"));
    if (geteuid() == 0) chown(t.path("other").c_str(), kNobody, kNobody);
  }
  // Without root "other" stays the user's own file and would rightly be accepted, so the tests ask
  // this before they expect a refusal.
  bool plantedOther() const { return geteuid() == 0; }
  ScratchDir t;
};

TEST(OpenLockedOwnFile, OpensTheUsersFileOrMakesOneAndRefusesTheRest) {
  PlantedNames n;
  struct Case { const char* name; int want; bool created; };
  for (const Case& c : std::initializer_list<Case>{{"own", 0, false},
                                                   {"new", 0, true},
                                                   {"link", kNotRegularFile, false},
                                                   {"dangling", kNotRegularFile, false},
                                                   {"fifo", kNotRegularFile, false},
                                                   {"dir", kNotRegularFile, false},
                                                   {"nowhere/new", 2, false}}) {
    TextWriter file;
    // Starts as the opposite of what is wanted, so a call that left it unset would fail the check
    // below.
    bool created = !c.created;
    EXPECT_EQ(openLockedOwnFile(file, n.t.path(c.name), created).error, c.want) << c.name;
    if (c.want == 0) {
      EXPECT_EQ(created, c.created) << c.name;
    }
    (void)closeTextFile(file);
  }
  if (n.plantedOther()) {
    TextWriter file;
    bool created = false;
    EXPECT_EQ(openLockedOwnFile(file, n.t.path("other"), created).error, kNotRegularFile);
  }
  EXPECT_FALSE(n.t.exists("missing")) << "a link was followed";
  EXPECT_EQ(n.t.read("victim"), "victim\r\n");
  EXPECT_EQ(n.t.read("other"), "other\r\n");
}

TEST(OpenLockedOwnFile, ReadsFromTheStartAndWritesAtTheEnd) {
  ScratchDir t;
  t.write("YRN_1993.LOG", "one\r\ntwo\r\n");
  TextWriter file;
  bool created = true;
  ASSERT_TRUE(openLockedOwnFile(file, t.path("YRN_1993.LOG"), created));
  EXPECT_FALSE(created);
  // The reader's descriptor is a copy that shares its position with the writer. The first pass
  // leaves that position at the end, so the second reads the text again only because
  // readerFromStart seeks back to 0. It also shows that closing the reader leaves the writer open.
  for (int pass = 0; pass < 2; ++pass) {
    BlockReader reader;
    ASSERT_TRUE(readerFromStart(reader, file));
    std::string_view block;
    ASSERT_TRUE(nextBlock(reader, block));
    EXPECT_EQ(block, "one\r\ntwo\r\n");
    EXPECT_FALSE(nextBlock(reader, block));
    closeBlocks(reader);
  }
  // Goes to the end because the file was opened with O_APPEND, wherever the reads left the
  // position.
  ASSERT_TRUE(writeText(file, "three\r\n"));
  ASSERT_TRUE(closeTextFile(file));
  EXPECT_EQ(t.read("YRN_1993.LOG"), "one\r\ntwo\r\nthree\r\n");
}

TEST(RemoveAndClose, RemovesOnlyTheFileTheNameStillNames) {
  ScratchDir t;
  TextWriter file;
  bool created = false;
  ASSERT_TRUE(openLockedOwnFile(file, t.path("made"), created));
  removeAndClose(file, t.path("made"));
  EXPECT_FALSE(t.exists("made"));

  ASSERT_TRUE(openLockedOwnFile(file, t.path("made"), created));
  // The open file is now called "moved" and "made" is a different file. Device and inode no longer
  // match, so removeAndClose must only close, and both names stay.
  fs::rename(t.path("made"), t.path("moved"));
  t.write("made", "another file\r\n");
  removeAndClose(file, t.path("made"));
  EXPECT_EQ(t.read("made"), "another file\r\n");
  EXPECT_TRUE(t.exists("moved"));
}

TEST(ReplaceOwnFile, ReplacesTheUsersFileAndRefusesTheRest) {
  PlantedNames n;
  // Sets bits that differ from the 0644 a new file gets under the common umask 022, so a copied
  // mode can be told from a default one.
  ASSERT_EQ(chmod(n.t.path("own").c_str(), 0640), 0);
  ASSERT_TRUE(replaceOwnFile(n.t.path("own"), "new\n"));
  EXPECT_EQ(n.t.read("own"), "new\n");
  struct stat info {};
  ASSERT_EQ(stat(n.t.path("own").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file's bits are kept";

  // 0666 less 027 is 0640: the group loses write, others lose everything.
  const mode_t before = umask(027);
  ASSERT_TRUE(replaceOwnFile(n.t.path("fresh"), "fresh\n"));
  umask(before);
  ASSERT_EQ(stat(n.t.path("fresh").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "a new file gets 0666 less the umask";
  EXPECT_EQ(n.t.read("fresh"), "fresh\n");

  // lstat looks at the name itself, so "link" is refused although its target is a regular file of
  // the user's.
  for (const char* name : {"link", "dangling", "fifo", "dir"}) {
    EXPECT_EQ(replaceOwnFile(n.t.path(name), "x").error, kNotRegularFile) << name;
  }
  if (n.plantedOther()) {
    EXPECT_EQ(replaceOwnFile(n.t.path("other"), "x").error, kNotRegularFile);
  }
  // A rename over the link would have put a regular file in its place and left "victim" untouched,
  // so the link itself is checked too.
  EXPECT_TRUE(fs::is_symlink(n.t.path("link")));
  EXPECT_EQ(n.t.read("victim"), "victim\r\n");
  EXPECT_EQ(n.t.read("other"), "other\r\n");
  EXPECT_FALSE(n.t.exists("missing"));
  // A missing directory looks like a free name to lstat; the error 2 comes from making the
  // temporary file.
  EXPECT_EQ(replaceOwnFile(n.t.path("nowhere/x"), "x").error, 2);
  // No temporary file is left beside them.
  for (const fs::directory_entry& e : fs::directory_iterator(n.t.path())) {
    // replaceOwnFile begins its temporary names with a dot, as ".own." for "own", and no planted
    // name does.
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
}

TEST(RefusalHint, SaysWhatStandsAtTheName) {
  PlantedNames n;
  struct Case { const char* name; std::string why; };
  for (const Case& c : std::initializer_list<Case>{{"link", "it is a symbolic link"},
                                                   {"dangling", "it is a symbolic link"},
                                                   {"fifo", "it is a FIFO"},
                                                   {"dir", "it is a directory"}}) {
    EXPECT_EQ(refusalHint("the chart", n.t.path(c.name)),
              "the chart " + n.t.path(c.name) + " was not written: " + c.why);
  }
  // Only the name is looked at; the hint neither opens nor writes the device.
  EXPECT_EQ(refusalHint("the chart", "/dev/null"),
            "the chart /dev/null was not written: it is a device");
  if (n.plantedOther()) {
    EXPECT_EQ(refusalHint("the report file", n.t.path("other")),
              "the report file " + n.t.path("other") +
                  " was not written: it belongs to another user (uid 65534)");
  }
}

}  // namespace
}  // namespace common
