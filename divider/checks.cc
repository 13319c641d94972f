#include "divider/checks.h"

#include "common/path.h"
#include "common/text.h"
#include "divider/line_date.h"
#include "divider/reports.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"
#include "platform/written_files.h"

namespace sab_len {

using namespace common;

int64_t freeSpaceOf(std::string_view prefix) {
  return diskFreeBytes(directoryOf(prefix));
}

int checkCutOff(Divider& d) {
  const std::string& cutOff = d.settings.cutOff;
  d.state.hasCutOff = !cutOff.empty();
  if (!d.state.hasCutOff || cutOffFromDigits(cutOff, d.state.cutOff)) return 0;
  reportBadCutOff(d.console, cutOff);
  return 13;
}

namespace {

int reportOpenFailure(Divider& d, const std::string& path, Status failure) {
  switch (failure.error) {
    // A directory opens as if nothing were there.
    case 2: reportNotFound(d.console, path); return 2;
    case kNotRegularFile: reportNotRegular(d.console, path); return kNotRegularFile;
    case kLocked: reportBeingDivided(d.console, path); return kLocked;
    default: return reportReadFailure(d, path, failure);
  }
}

}  // namespace

int checkInputAndChooseTemp(Divider& d, const std::string& tmpValue) {
  const DividerSettings& s = d.settings;
  DividerState& st = d.state;
  std::string t = addSeparator(tmpValue);

  // The log where it lies, also when its path is a link.
  st.logPath = linkTarget(s.inputLog);
  if (Status opened = openLockedBlocks(st.log, s.inputLog); !opened) {
    return reportOpenFailure(d, s.inputLog, opened);
  }
  st.logId = identityOfOpen(st.log);
  int64_t size = openFileSize(st.log);
  if (!st.logId.exists || size < 0) {
    return reportReadFailure(d, s.inputLog, {st.logId.error != 0 ? st.logId.error : 5});
  }
  // A directory the system cannot take is named, not measured as full.
  if (Status usable = pathStatus(s.outputDir); !usable) {
    reportWriteError(d.console, s.outputDir, usable.error);
    return usable.error;
  }

  if (t.empty()) {
    if (size > freeSpaceOf(s.outputDir)) {
      reportTempSpace(d.console);
      return 101;
    }
    st.tempDir = s.outputDir;
    return 0;
  }
  if (freeSpaceOf(t) > size) {
    st.tempDir = t;
  } else if (freeSpaceOf(s.outputDir) > size) {
    st.tempDir = s.outputDir;
  } else {
    reportTempSpace(d.console);
    return 101;
  }
  return 0;
}

int reportReadFailure(Divider& d, const std::string& path, Status failure) {
  reportReadError(d.console, path, failure.error);
  return failure.error;
}

int reportCreateFailure(Divider& d, const std::string& path, Status failure) {
  if (failure.error == kNotRegularFile) return reportUnusable(d, path);
  int code = failure.error;
  switch (failure.error) {
    case 150:
    case 5:  // access refused: the directory is write-protected
      reportWriteProtect(d.console, path);
      code = 150;
      break;
    case 101: reportOutputSpace(d.console, path); break;
    case 2:  // creating a file misses only its directory
    case 3:
      reportMissingDirectory(d.console, path);
      code = 150;
      break;
    default: reportWriteError(d.console, path, failure.error); break;
  }
  // The report names a directory or leaves the cause open; the hint says
  // which file and why.
  consoleHint(d.console, writeFailureHint("", path, failure));
  return code;
}

int reportUnusable(Divider& d, const std::string& path) {
  reportWriteProtect(d.console, path);
  consoleHint(d.console, writeFailureHint("", path, {kNotRegularFile}));
  return 150;
}

namespace {

// The report shows the directory; the hint names the file and the cause.
int reportWriteFailure(Divider& d, const TextWriter& file, std::string_view dir, Status failure) {
  int code = failure.error;
  switch (failure.error) {
    case 101: reportOutputSpace(d.console, dir); break;
    case 150: reportWriteProtect(d.console, dir); break;
    default: reportWriteError(d.console, dir, failure.error); break;
  }
  consoleHint(d.console, writeFailureHint("", file.path, failure));
  return code;
}

}  // namespace

int writeOutput(Divider& d, TextWriter& file, std::string_view bytes, std::string_view dir) {
  const Status written = writeText(file, bytes);
  return written ? 0 : reportWriteFailure(d, file, dir, written);
}

int flushOutputFile(Divider& d, TextWriter& file, std::string_view dir) {
  const Status flushed = flushTextFile(file);
  return flushed ? 0 : reportWriteFailure(d, file, dir, flushed);
}

int finishOutputFile(Divider& d, TextWriter& file, std::string_view dir) {
  const Status closed = closeTextFile(file);
  return closed ? 0 : reportWriteFailure(d, file, dir, closed);
}

}  // namespace sab_len
