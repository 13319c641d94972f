// Finding and opening the fee logs.
//
// Named paths first (a directory gives every known log it holds, in table
// order); when nothing was named, the current directory, then WTERM, PARVOX,
// ETERM, CCT and PATH, stopping at the first log that opens. Each entry keeps
// the path actually opened.
#pragma once

#include <string>

#include "monitor/discovery/fee_file_list.h"
#include "monitor/driver/monitor.h"

namespace yrn {
using namespace common;

// Fills m.settings.feeFiles with the logs found, each open and active. When
// none opens, prints the not-found report and ends the run with exit code 0.
// With listFeeFiles on, lists every open entry through the pager.
void locateFeeFiles(Monitor& m);

// The environment variables the default search reads.
struct SearchEnvironment {
  std::string wterm, parvox, eterm, cct, path;
};
SearchEnvironment readSearchEnvironment();

// The default search for a run that names no path: the current directory,
// then each variable of `env` in turn. The first log that opens is left open
// in `found`; false when none opens.
bool searchDefaultPlaces(const SearchEnvironment& env, FeeFile& found);

// The ETERM value cut back to end at its last "\", "/" or ":" (kept); empty
// when it holds none.
std::string etermPrefix(const std::string& value);

}  // namespace yrn
