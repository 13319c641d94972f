// Finding and opening the fee logs.
//
// Named paths first (a directory gives every known log it holds, in table
// order); when nothing was named, the current directory, then WTERM, PARVOX,
// ETERM, CCT and PATH, stopping at the first log that opens. Each entry keeps
// the path actually opened.
#pragma once

#include <string>

#include "common/pager.h"
#include "monitor/config/settings.h"
#include "feelog/fee_reader.h"

namespace yrn {

// Fills `logs` with the logs found for settings.feeFilePaths (or by the
// default search), each open and active; with listFeeFiles on, lists them
// through the pager. False after the not-found report when none opens.
bool locateFeeFiles(const Settings& settings, common::Pager& pager, feelog::FeeLogs& logs);

// The environment variables the default search reads.
struct SearchEnvironment {
  std::string wterm, parvox, eterm, cct, path;
};
SearchEnvironment readSearchEnvironment();

// The default search for a run that names no path: the current directory,
// then each variable of `env` in turn. The first log that opens is left open
// in `found`; false when none opens.
bool searchDefaultPlaces(const SearchEnvironment& env, feelog::FeeLog& found);

// The ETERM value cut back to end at its last "\", "/" or ":" (kept); empty
// when it holds none.
std::string etermPrefix(const std::string& value);

}  // namespace yrn
