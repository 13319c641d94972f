// Finding and opening the fee logs.
//
// Named paths first (a directory gives every known log it holds, in table
// order); when nothing was named, the current directory, then WTERM, PARVOX,
// ETERM, CCT and PATH, stopping at the first log that opens. Each entry keeps
// the path actually opened.
#pragma once

#include <string>
#include <vector>

#include "common/pager.h"
#include "monitor/config/settings.h"
#include "feelog/fee_reader.h"

namespace yrn {

// The exit code of a run that could open no fee log.
constexpr int kNoFeeLogExitCode = 2;

// Fills `logs` with the logs found for settings.feeFilePaths (or by the
// default search), each open and active; with listFeeFiles on, lists them
// through the pager. False after the not-found report when none opens.
// A hint on standard error names each named path that gave no log and why
// (also when others did); when none opens, each place of the default search
// as well.
bool locateFeeFiles(const Settings& settings, common::Pager& pager, feelog::FeeLogs& logs);

// The environment variables the default search reads.
struct SearchEnvironment {
  std::string wterm, parvox, eterm, cct, path;
};
SearchEnvironment readSearchEnvironment();

// The default search for a run that names no path: the current directory,
// then each variable of `env` in turn. The first log that opens is left open
// in `found`; false when none opens. `missed` receives, for each place that
// gave no log, a line that says what was looked for there.
bool searchDefaultPlaces(const SearchEnvironment& env, feelog::FeeLog& found,
                         std::vector<std::string>* missed = nullptr);

// The ETERM value cut back to end at its last "\", "/" or ":" (kept); empty
// when it holds none.
std::string etermPrefix(const std::string& value);

}  // namespace yrn
