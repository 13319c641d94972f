// --alert: instead of the screen, one line for each share of the budget that
// the total with tax has reached since the last --alert run of the same
// period and the same YRN.CFG, for a job run by cron. The shares told are
// kept in a state file of the user's ($XDG_STATE_HOME/yrn/), one a YRN.CFG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "common/pager.h"
#include "monitor/accounting/status_figures.h"

namespace yrn {

// The exit code of an --alert run that printed a line.
constexpr int kAlertExitCode = 3;

// What the state file keeps: for which YRN.CFG and period, and the shares
// (percent) told in it.
struct AlertState {
  std::string config;  // the YRN.CFG's absolute path, "" for none
  common::Date start, end;
  std::vector<int32_t> told;  // ascending
};

// The state file's text, and the state it holds (none for a text that is
// no such state).
std::string alertStateText(const AlertState& state);
std::optional<AlertState> alertStateOf(std::string_view text);

// The directory of the state: $XDG_STATE_HOME/yrn when that is an absolute
// path, else $HOME/.local/state/yrn; "" when neither is set.
std::string alertStateDirectory(std::string_view xdgStateHome, std::string_view home);

// The state file's name for a YRN.CFG: "alert-" and a hash of its path.
std::string alertStateName(std::string_view config);

// The shares among `thresholds` that the total reaches (at the share or
// above it, as the screen's total turns to its warning at the budget) and
// that `told` does not hold.
std::vector<int32_t> sharesToTell(const std::vector<int32_t>& thresholds,
                                  const std::vector<int32_t>& told, int32_t totalWithTax,
                                  int32_t budget);

// The line of one share.
std::string alertLine(int32_t percent, int32_t totalWithTax, int32_t budget);

// Tells the shares reached and not yet told, in the pager's console, and
// keeps them in the state file; a state that cannot be read or written is
// named on standard error, and the shares reached are told all the same.
// Gives kAlertExitCode when a line was printed, else 0.
int tellAlerts(common::Pager& pager, const StatusView& v, const std::string& configPath);

}  // namespace yrn
