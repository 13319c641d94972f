// yrn --watch: the status counted and shown again whenever a fee log
// changes, until q, Ctrl-C or SIGTERM.
#pragma once

#include <string>

#include "monitor/accounting/monitor.h"
#include "platform/clock.h"

namespace yrn {

// How the run shows a count: `settle` gives its exit code (and writes the
// --chart picture, whose messages go where the console's go); `write` puts
// the status on the console: the document (as one line when `oneLine`,
// with `messages`, the console text the run wrote, in it), the --days
// table or the status screen.
struct StatusShowing {
  int (*settle)(Monitor& m);
  void (*write)(Monitor& m, int exitCode, bool json, bool oneLine,
                const std::string& messages);
};

struct WatchSetup {
  int seconds = 2;  // between looks at the logs
  bool json = false;
  bool dateGiven = false;  // --date: its moment stays, else the clock's
  common::LocalTime moment;
  std::string startText;  // what the run wrote before the first count
};

// The interval of --watch without a value.
constexpr int kDefaultWatchSeconds = 2;

// Counts and shows the status, then looks at the logs every setup.seconds
// and, when one has changed (or the day has), counts and shows it again:
// on a terminal each screen replaces the one before (cursor home, clear),
// with the time of its count on a line of its own; elsewhere the screens
// follow one another; under --json each is one document on one line, and
// nothing else is written. Standard input gives the keys: q (or Ctrl-C,
// SIGTERM) ends the watch with the terminal as it was and the exit code
// of the last screen. A count that ends the run ends the watch likewise.
RunEnd watchStatus(Monitor& m, const WatchSetup& setup, const StatusShowing& show);

}  // namespace yrn
