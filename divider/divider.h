// The single instances of a divider run, passed by reference to every
// routine that needs more than one of them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace sab_len {

inline constexpr const char* kDividerVersion = "1.08";

// The file the kept lines are written to before they replace the log.
inline constexpr const char* kTempFileName = "YRN_DIV.TMP";

// The run's settings, all from the command line.
struct DividerSettings {
  std::string cutOff;  // yymmdd or yyyymmdd as given after -P, unchecked
  bool dropSplit = false;  // -E: the split-off lines are not kept
  bool packSplit = false;  // -A: the split file is packed into an archive
  std::string inputLog;    // the fee log to divide
  std::string outputDir;   // prefix for the split file or the archive
};

// What the run has found and done so far.
struct DividerState {
  std::string tempDir;    // prefix for the temporary file (and, with -A, the split file)
  std::string splitName;  // NAME    .0mm, its name part filled to 8 columns
  std::string archiveName;
  bool wroteSplit = false;  // a line went into the split file
  bool keptLines = false;   // a line went into the temporary file
  // An I/O error that no report of the divider handles; the run ends with
  // the "Runtime error" report of it.
  int runtimeError = 0;
};

struct Divider {
  explicit Divider(common::Console& con) : console(con) {}

  DividerSettings settings;
  DividerState state;
  common::Console& console;
};

}  // namespace sab_len
