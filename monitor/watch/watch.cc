#include "monitor/watch/watch.h"

#include <cstdio>

#include "common/date.h"
#include "monitor/export/json_status.h"
#include "monitor/watch/watched_count.h"
#include "platform/console.h"

namespace yrn {

using namespace common;

namespace {

// Cursor to the top left, then the terminal cleared: the next screen is
// drawn where the last one stood.
constexpr const char* kClearTerminal = "\x1b[H\x1b[2J";

// The keys that end the watch: q, Q, the q key in kana mode (ﾀ), and
// Ctrl-C where it comes as a byte (standard input no terminal).
bool endsWatch(int key) { return key == 'q' || key == 'Q' || key == 0xC0 || key == 0x03; }

std::string twoDigitsOf(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The line under each screen: when it was counted, and on a terminal how
// the watch ends.
std::string countTimeLine(const LocalTime& t, bool terminal) {
  std::string line = "  最終集計 " + std::to_string(t.year) + "/" + twoDigitsOf(t.month) +
                     "/" + twoDigitsOf(t.day) + " " + twoDigitsOf(t.hour) + ":" +
                     twoDigitsOf(t.minute) + ":" + twoDigitsOf(t.second);
  if (terminal) line += "   [q] 終了";
  return line;
}

// The moment of a count: the clock's at each count, so that the day moves
// on at midnight, or the one --date gave.
void takeMoment(Monitor& m, const WatchSetup& setup, const LocalTime& now) {
  const LocalTime moment = setup.dateGiven ? setup.moment : now;
  m.run.today = dateOf(moment);
  m.run.hour = moment.hour;
}

// A count that ended the run: what it wrote, or its document.
RunEnd endOfCount(Monitor& m, const WatchSetup& setup, const WatchedCount& w, RunEnd end) {
  const std::string text = setup.startText + w.messages;
  if (!setup.json) {
    consoleWriteLines(m.console, text);
    return end;
  }
  const bool failed = end.kind == RunEnd::kRuntimeError;
  const int exitCode = failed ? runtimeErrorExitCode(end.code) : end.code;
  consoleWriteBytes(m.console,
                    jsonLine(endedRunJson(exitCode, failed ? end.code : 0, messageLines(text))));
  return exitWith(exitCode);
}

}  // namespace

RunEnd watchStatus(Monitor& m, const WatchSetup& setup, const StatusShowing& show) {
  m.pager.keyWait = false;
  const bool terminal = consoleIsTerminal() && !setup.json;
  const int interval = (setup.seconds > 0 ? setup.seconds : kDefaultWatchSeconds) * 1000;
  WatchedCount w;
  int exitCode = 0;
  RunEnd end = goOn();
  startWatchKeys();
  for (bool first = true; !watchEnded(); first = false) {
    const LocalTime now = clockNow();
    takeMoment(m, setup, now);
    if (RunEnd counted = countChanges(m, w); counted.ended()) {
      end = endOfCount(m, setup, w, counted);
      break;
    }
    if (watchEnded()) break;
    // The chart's messages join those of the count, as in a run of its own.
    std::string messages = setup.startText + w.messages;
    std::string* const previous = m.console.capture;
    m.console.capture = &messages;
    exitCode = show.settle(m);
    m.console.capture = previous;
    if (terminal && !first) consoleWriteBytes(m.console, kClearTerminal);
    if (!setup.json) consoleWriteLines(m.console, messages);
    show.write(m, exitCode, setup.json, true, messages);
    if (!setup.json) consoleWriteLine(m.console, countTimeLine(now, terminal));
    consoleFlush(m.console);
    if (!consoleStatus(m.console)) break;
    // Looks at the logs (and the clock) until something changed.
    for (;;) {
      const int key = waitForWatchKey(m.console, interval);
      if (endsWatch(key) || watchEnded()) {
        endWatchKeys();
        return end.ended() ? end : exitWith(exitCode);
      }
      if (key >= 0) continue;
      if (!setup.dateGiven && dateOf(clockNow()) != w.day) break;
      if (logsChanged(m, w)) break;
    }
  }
  endWatchKeys();
  return end.ended() ? end : exitWith(exitCode);
}

}  // namespace yrn
