// What the screen tests draw from, with the console output captured.
#pragma once

#include <string>

#include "common/pager.h"
#include "monitor/accounting/status_figures.h"
#include "platform/console.h"
#include "tests/support/screen_text.h"

namespace yrn {

// The records the screen reads, as a test sets them.
struct ScreenState {
  Settings settings;
  MonthTotals totals;
  MonthCalendar calendar{{1994, 3, 1}, {1994, 3, 31}};
  CallableTime callable;
};

struct CapturedScreen {
  std::string out;
  common::Console console = common::captureConsole(&out);
  common::Pager pager{console};
  ScreenState m;
  StatusFigures figures;

  // The view of the state on `today`, its figures worked out afresh.
  StatusView view(common::Date today = {1994, 3, 10}) {
    figures = statusFigures(m.settings, m.totals, m.calendar, today);
    return {m.settings, m.totals, figures, m.callable};
  }
};

}  // namespace yrn
