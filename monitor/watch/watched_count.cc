#include "monitor/watch/watched_count.h"

#include "feelog/fee_reader.h"
#include "feelog/text_file.h"
#include "monitor/accounting/accounting_pass.h"
#include "monitor/tariff/period_setup.h"
#include "platform/growing_text.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace {

bool sameModification(const FileIdentity& a, const FileIdentity& b) {
  return a.modifySeconds == b.modifySeconds && a.modifyNanoseconds == b.modifyNanoseconds;
}

// True when counting the calls of the logs in another order could give
// other totals or other lines: a class with free time a month prices a
// call by the time the calls before it used, and the lines the count
// writes (the -1 and -2 listings) come in the order of the calls.
bool orderMatters(const Monitor& m, const WatchedCount& w) {
  int logs = 0;
  for (int i = 1; i <= m.logs.count; ++i) logs += m.logs.entries[i].active ? 1 : 0;
  if (logs <= 1) return false;
  if (!w.messages.empty() || m.settings.listTeleJozuCalls ||
      m.settings.listUnregisteredNetworks) {
    return true;
  }
  for (uint8_t c = 0; c < kNetworkClassCount; ++c) {
    if (m.settings.classRegistered[c] && kNetworkClasses[c].freeSecondsAMonth != 0) return true;
  }
  return false;
}

// Opens the log of entry i for its whole lines from `from` on; a log that
// no longer opens gives nothing to this count.
void openFrom(FeeLog& log, LogMark& mark, TextLinesRead& read, int64_t from) {
  if (!openTextLinesFrom(log.file, log.path, from, read)) {
    closeTextFile(log.file);
    read = {};
    mark = LogMark{};
    return;
  }
  mark.counted = true;
}

// Reads what the logs opened give into m.totals, carried on from `start`;
// the marks then say what was taken in.
RunEnd countOpened(Monitor& m, WatchedCount& w, const MonthTotals& start,
                   const std::array<TextLinesRead, kMaxFeeLogs + 1>& reads,
                   const std::array<bool, kMaxFeeLogs + 1>& opened) {
  forgetTurn(m.logs);
  m.logs.currentFile = 0;
  m.totals = start;
  std::string* const previous = m.console.capture;
  m.console.capture = &w.messages;
  const RunEnd end = countLogLines(m);
  m.console.capture = previous;
  for (int i = 1; i <= m.logs.count; ++i) {
    FeeLog& log = m.logs.entries[i];
    if (!opened[i]) continue;
    LogMark& mark = w.marks[i];
    mark.identity = reads[i].identity;
    mark.offset = reads[i].to;
    mark.sealed = textEndedAtMark(log.file);
    closeTextFile(log.file);
  }
  if (end.ended()) return end;
  w.sums = m.totals;
  return goOn();
}

RunEnd countEverything(Monitor& m, WatchedCount& w) {
  std::array<TextLinesRead, kMaxFeeLogs + 1> reads{};
  std::array<bool, kMaxFeeLogs + 1> opened{};
  w.messages.clear();
  for (int i = 1; i <= m.logs.count; ++i) {
    FeeLog& log = m.logs.entries[i];
    w.marks[i] = LogMark{};
    if (!log.active) continue;
    openFrom(log, w.marks[i], reads[i], 0);
    opened[i] = w.marks[i].counted;
  }
  w.lastWasWhole = true;
  return countOpened(m, w, startTotals(m.settings), reads, opened);
}

}  // namespace

LogChange logChange(const LogMark& mark, const FileIdentity& now) {
  if (!mark.counted) return now.exists ? LogChange::Other : LogChange::None;
  const FileIdentity& was = mark.identity;
  if (!now.exists || !isSameFile(was, now) || now.size < was.size) return LogChange::Other;
  if (now.size > was.size) return LogChange::Grown;
  return sameModification(was, now) ? LogChange::None : LogChange::Other;
}

bool logsChanged(const Monitor& m, const WatchedCount& w) {
  for (int i = 1; i <= m.logs.count; ++i) {
    const FeeLog& log = m.logs.entries[i];
    if (!log.active) continue;
    if (logChange(w.marks[i], identityOf(log.path)) != LogChange::None) return true;
  }
  return false;
}

RunEnd countChanges(Monitor& m, WatchedCount& w) {
  m.run.overTodayLimit = false;
  RunEnd end = goOn();
  if (!w.made || w.day != m.run.today || orderMatters(m, w)) {
    // The clock reaches another day: its period, and which calls are today's.
    m.calendar = periodContaining(m.settings, m.run.today);
    prepareCount(m);
    end = countEverything(m, w);
  } else {
    std::array<TextLinesRead, kMaxFeeLogs + 1> reads{};
    std::array<bool, kMaxFeeLogs + 1> opened{};
    bool whole = false;
    for (int i = 1; i <= m.logs.count && !whole; ++i) {
      FeeLog& log = m.logs.entries[i];
      if (!log.active) continue;
      LogMark& mark = w.marks[i];
      const LogChange change = logChange(mark, identityOf(log.path));
      if (change == LogChange::Other) whole = true;
      if (change != LogChange::Grown) continue;
      if (mark.sealed) {
        // Nothing after the 0x1A counts: only the size is taken in.
        mark.identity = identityOf(log.path);
        continue;
      }
      const LogMark was = mark;
      openFrom(log, mark, reads[i], mark.offset);
      opened[i] = mark.counted;
      // Replaced or cut between the look and the open: not growth after all.
      if (!mark.counted || !isSameFile(was.identity, reads[i].identity) ||
          reads[i].identity.size < was.identity.size) {
        whole = true;
      }
      mark = was;
    }
    if (whole) {
      for (int i = 1; i <= m.logs.count; ++i) closeTextFile(m.logs.entries[i].file);
      end = countEverything(m, w);
    } else {
      w.lastWasWhole = false;
      end = countOpened(m, w, w.sums, reads, opened);
    }
  }
  if (end.ended()) return end;
  w.made = true;
  w.day = m.run.today;
  finishTotals(m, true);
  return goOn();
}

}  // namespace yrn
