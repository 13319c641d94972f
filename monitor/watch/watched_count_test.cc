#include "monitor/watch/watched_count.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "feelog/fee_reader.h"
#include "platform/console.h"
#include "tests/fee_lines.h"
#include "tests/support/scratch_dir.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace {

// A watch of the logs of a scratch directory on 20 May 1994.
struct Watch {
  std::string out;
  Console console = captureConsole(&out);
  Monitor m{console};
  WatchedCount w;
  explicit Watch(const std::vector<std::string>& paths) {
    m.run.today = Date{1994, 5, 20};
    m.run.hour = 10;
    for (const std::string& path : paths) {
      FeeLog& entry = m.logs.entries[++m.logs.count];
      entry.path = path;
      entry.active = true;
    }
  }
  ~Watch() { closeAllFeeFiles(m.logs); }
  void count() { ASSERT_FALSE(countChanges(m, w).ended()); }
};

void writeFile(const std::string& path, const std::string& bytes, bool append = false) {
  std::ofstream file(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  file << bytes;
}

// The figures a count gives, as text for a readable comparison.
std::string figures(const MonthTotals& t) {
  std::string text = "calls " + std::to_string(t.accessCount) + " before " +
                     std::to_string(t.beforeToday) + " today " + std::to_string(t.today) +
                     " total " + std::to_string(t.total) + " limits " +
                     std::to_string(t.todayLimit) + "/" + std::to_string(t.tomorrowLimit) +
                     " bad " + std::to_string(t.badLineCount) + " bands";
  for (const BandSums& b : t.bands) {
    text += " " + std::to_string(b.count) + ":" + std::to_string(b.amount);
  }
  text += " days";
  for (size_t i = 0; i < t.dayAmounts.size(); ++i) {
    if (t.dayCalls[i] != 0 || t.dayAmounts[i] != 0) {
      text += " " + std::to_string(i) + "=" + std::to_string(t.dayCalls[i]) + "/" +
              std::to_string(t.dayAmounts[i]);
    }
  }
  return text;
}

// What a first count, of everything, makes of the logs as they are.
std::string wholeCount(const std::vector<std::string>& paths) {
  Watch whole(paths);
  whole.count();
  return figures(whole.m.totals);
}

// A log of every kind of line: calls today, before today and of an old
// month, a late-night call, an unreadable line, a comment, empty lines, a
// line over 255 bytes, and line ends CR LF, LF and CR.
std::string mixedLog() {
  std::string long_line = wtermLine(1994, 5, 3, 12, 40);
  long_line.resize(300, 'x');
  return wtermLine(1994, 5, 20, 10, 120) + "\r\n" + wtermLine(1994, 4, 30, 10, 80) + "\r\n" +
         "; a comment\r\n" + "\r\n" + "not a call at all\n" +
         wtermLine(1994, 5, 2, 23, 60) + "\r" + long_line + "\r\n" +
         wtermLine(1994, 5, 19, 9, 30) + "\n\n" + wtermLine(1994, 5, 20, 21, 200) + "\r\n";
}

}  // namespace

// Counting a log in two parts, the second appended after the first was
// counted, gives the totals of counting it whole, wherever the cut falls:
// in a line, between CR and LF, in a line over 255 bytes.
TEST(WatchedCount, ALogCountedInTwoPartsGivesTheTotalsOfCountingItWhole) {
  ScratchDir dir;
  const std::string path = dir.dir + "/WTERM.TEL";
  const std::string log = mixedLog();
  writeFile(path, log);
  const std::string want = wholeCount({path});
  for (size_t cut = 0; cut <= log.size(); ++cut) {
    writeFile(path, log.substr(0, cut));
    Watch watch({path});
    watch.count();
    writeFile(path, log.substr(cut), true);
    ASSERT_TRUE(logsChanged(watch.m, watch.w) || cut == log.size()) << cut;
    watch.count();
    EXPECT_EQ(figures(watch.m.totals), want) << "cut at " << cut;
    EXPECT_FALSE(watch.w.lastWasWhole) << "cut at " << cut;
  }
}

// In three parts too, with the counts' own state (the partial line, the
// unreadable lines) carried over twice.
TEST(WatchedCount, ALogCountedInThreePartsGivesTheTotalsOfCountingItWhole) {
  ScratchDir dir;
  const std::string path = dir.dir + "/WTERM.TEL";
  const std::string log = mixedLog();
  writeFile(path, log);
  const std::string want = wholeCount({path});
  for (size_t first = 0; first <= log.size(); first += 7) {
    const size_t second = first + (log.size() - first) / 2;
    writeFile(path, log.substr(0, first));
    Watch watch({path});
    watch.count();
    writeFile(path, log.substr(first, second - first), true);
    watch.count();
    writeFile(path, log.substr(second), true);
    watch.count();
    EXPECT_EQ(figures(watch.m.totals), want) << first << " " << second;
  }
}

// Of two logs only the one that grew is read again, and the totals are
// those of both counted whole.
TEST(WatchedCount, OnlyTheLogThatGrewIsReadAgain) {
  ScratchDir dir;
  const std::string a = dir.dir + "/WTERM.TEL", b = dir.dir + "/OTHER.TEL";
  writeFile(a, wtermLine(1994, 5, 20, 10, 120) + "\r\n");
  writeFile(b, wtermLine(1994, 5, 19, 10, 50) + "\r\n" + wtermLine(1994, 5, 18, 10, 70) + "\r\n");
  Watch watch({a, b});
  watch.count();
  EXPECT_EQ(watch.m.totals.accessCount, 3);
  EXPECT_FALSE(logsChanged(watch.m, watch.w));
  writeFile(a, wtermLine(1994, 5, 20, 22, 300) + "\r\n", true);
  ASSERT_TRUE(logsChanged(watch.m, watch.w));
  watch.count();
  EXPECT_FALSE(watch.w.lastWasWhole);
  EXPECT_EQ(watch.m.totals.accessCount, 4);
  EXPECT_EQ(figures(watch.m.totals), wholeCount({a, b}));
}

// A log replaced by a shorter one (a split renames the kept lines over
// it), cut, or rewritten in place is counted again from its start.
TEST(WatchedCount, AnythingButGrowthCountsEverythingAgain) {
  struct Case { const char* name; bool rename; std::string after; };
  const std::string one = wtermLine(1994, 5, 20, 10, 120) + "\r\n";
  const std::string two = wtermLine(1994, 5, 19, 10, 50) + "\r\n";
  const std::string other = wtermLine(1994, 5, 18, 10, 90) + "\r\n";
  for (const Case& c : std::initializer_list<Case>{
           {"replaced by a shorter log", true, two},
           {"replaced by one as long", true, other + other},
           {"cut", false, one},
           {"rewritten in place, as long", false, other + other}}) {
    ScratchDir dir;
    const std::string path = dir.dir + "/WTERM.TEL";
    writeFile(path, one + two);
    Watch watch({path});
    watch.count();
    EXPECT_EQ(watch.m.totals.accessCount, 2) << c.name;
    if (c.rename) {
      writeFile(path + ".new", c.after);
      ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
    } else {
      // A change within the same second still changes the nanoseconds.
      writeFile(path, c.after);
    }
    ASSERT_TRUE(logsChanged(watch.m, watch.w)) << c.name;
    watch.count();
    EXPECT_TRUE(watch.w.lastWasWhole) << c.name;
    EXPECT_EQ(figures(watch.m.totals), wholeCount({path})) << c.name;
  }
}

// DOS ended a text at its first 0x1A: what is appended after it counts no
// more than it would in a count of everything; the line it ends counts.
TEST(WatchedCount, NothingAfterA0x1AIsCounted) {
  ScratchDir dir;
  const std::string path = dir.dir + "/WTERM.TEL";
  writeFile(path, wtermLine(1994, 5, 20, 10, 120) + "\r\n" + wtermLine(1994, 5, 19, 10, 50) +
                      "\x1a" + "rest");
  Watch watch({path});
  watch.count();
  EXPECT_EQ(watch.m.totals.accessCount, 2);
  writeFile(path, wtermLine(1994, 5, 18, 10, 70) + "\r\n", true);
  ASSERT_TRUE(logsChanged(watch.m, watch.w));
  watch.count();
  EXPECT_EQ(watch.m.totals.accessCount, 2);
  EXPECT_EQ(figures(watch.m.totals), wholeCount({path}));
  EXPECT_FALSE(logsChanged(watch.m, watch.w));
}

// The day moves on: the calls of the day before are no longer today's.
TEST(WatchedCount, AnotherDayCountsEverythingAgain) {
  ScratchDir dir;
  const std::string path = dir.dir + "/WTERM.TEL";
  writeFile(path, wtermLine(1994, 5, 20, 10, 120) + "\r\n");
  Watch watch({path});
  watch.count();
  EXPECT_EQ(watch.m.totals.today, 120);
  watch.m.run.today = Date{1994, 5, 21};
  watch.count();
  EXPECT_TRUE(watch.w.lastWasWhole);
  EXPECT_EQ(watch.m.totals.today, 0);
  EXPECT_EQ(watch.m.totals.accessCount, 1);
}

// A log that is gone gives nothing, and is counted again when it is back.
TEST(WatchedCount, ALogGoneAndBackIsCountedAgain) {
  ScratchDir dir;
  const std::string path = dir.dir + "/WTERM.TEL";
  writeFile(path, wtermLine(1994, 5, 20, 10, 120) + "\r\n");
  Watch watch({path});
  watch.count();
  ASSERT_EQ(std::remove(path.c_str()), 0);
  ASSERT_TRUE(logsChanged(watch.m, watch.w));
  watch.count();
  EXPECT_EQ(watch.m.totals.accessCount, 0);
  EXPECT_FALSE(logsChanged(watch.m, watch.w));
  writeFile(path, wtermLine(1994, 5, 20, 10, 120) + "\r\n");
  ASSERT_TRUE(logsChanged(watch.m, watch.w));
  watch.count();
  EXPECT_EQ(watch.m.totals.accessCount, 1);
}

}  // namespace yrn
