// The single instances of a divider run, passed by reference to every
// routine that needs more than one of them.
#pragma once

#include <cstdint>
#include <string>

#include "common/date.h"
#include "platform/console.h"
#include "platform/file_identity.h"
#include "platform/files.h"

namespace sab_len {

inline constexpr const char* kDividerVersion = "1.08";

// The run's settings, all from the command line.
struct DividerSettings {
  std::string cutOff;  // yymmdd or yyyymmdd as given after -P, unchecked
  bool dropSplit = false;  // -E: the split-off lines are not kept
  bool packSplit = false;  // -A: the split file is packed into an archive
  bool dryRun = false;     // --dry-run: say where the lines would go, touch nothing
  std::string inputLog;    // the fee log to divide
  std::string outputDir;   // prefix for the split file or the archive
};

// What the run has found and done so far.
struct DividerState {
  bool hasCutOff = false;  // -P gave a date
  common::Date cutOff;
  // The log file itself (a link's target), open and locked for the whole
  // run, and which file it is.
  std::string logPath;
  common::BlockReader log;
  common::FileIdentity logId;
  // Who owns the files the run makes, and the only owner whose files it
  // takes for its own (ownerOfNewFiles).
  uint32_t filesOwner = 0;
  std::string tmpDir;     // TMP, with its final separator
  std::string tempDir;    // where the space was found; with -A, the split file's directory
  std::string splitName;  // NAME    .0mm, its name part filled to 8 columns
  std::string archiveName;
  bool wroteSplit = false;  // a line went into the split file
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
