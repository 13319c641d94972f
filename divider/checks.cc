#include "divider/checks.h"

#include "common/path.h"
#include "common/text.h"
#include "divider/reports.h"
#include "feelog/line_date.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"
#include "platform/output_text.h"
#include "platform/own_files.h"
#include "platform/written_files.h"

namespace sab_len {

using namespace common;

int64_t freeSpaceOf(std::string_view prefix) {
  return diskFreeBytes(directoryOf(prefix));
}

bool cutOffFromDigits(std::string_view digits, Date& date) {
  return feelog::dateFromDigits(digits, date) && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= 31;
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
  const std::string t = addSeparator(tmpValue);
  st.tmpDir = t;

  // The log where it lies, also when its path is a link.
  const LinkEnd link = followLinks(s.inputLog);
  st.logPath = link.target;
  if (!link.followed && identityOfName(s.inputLog).isLink) {
    reportNotFound(d.console, s.inputLog);  // a link that leads to no file
    return 2;
  }
  // A dry run only looks whether a divider holds the lock: it takes none.
  const Status opened = s.dryRun ? openBlocksUnlessLocked(st.log, st.logPath)
                                 : openLockedBlocks(st.log, st.logPath);
  if (!opened) {
    return reportOpenFailure(d, s.inputLog, opened);
  }
  st.logId = identityOfOpen(st.log);
  st.filesOwner = ownerOfNewFiles(st.logId.owner);
  int64_t size = openFileSize(st.log);
  if (!st.logId.exists || size < 0) {
    return reportReadFailure(d, s.inputLog, {st.logId.error != 0 ? st.logId.error : 5});
  }
  // Followed only where the kernel's protected_symlinks would follow it in
  // a shared directory: a link of the file's own owner. Another user's link
  // would have the divider (run by root, say) empty a file that is not his.
  if (link.followed && (!link.oneOwner || link.linkOwner != st.logId.owner)) {
    reportNotRegular(d.console, s.inputLog);
    consoleHint(d.console, displayPath(s.inputLog) +
                               " is a symbolic link of another owner than the file it leads to:"
                               " not followed, nothing touched");
    return kNotRegularFile;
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
  // A TMP that is no directory to write in is passed over, as one too full.
  if (isWritableDirectory(t) && freeSpaceOf(t) > size) {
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
int reportWriteFailure(Divider& d, std::string_view dir, std::string_view name, Status failure) {
  int code = failure.error;
  switch (failure.error) {
    case 101: reportOutputSpace(d.console, dir); break;
    case 150: reportWriteProtect(d.console, dir); break;
    default: reportWriteError(d.console, dir, failure.error); break;
  }
  consoleHint(d.console, writeFailureHint("", std::string(name), failure));
  return code;
}

}  // namespace

int writeOutput(Divider& d, TextWriter& file, std::string_view bytes, std::string_view dir,
                std::string_view name) {
  const Status written = writeText(file, bytes);
  return written ? 0 : reportWriteFailure(d, dir, name, written);
}

int flushOutputFile(Divider& d, TextWriter& file, std::string_view dir, std::string_view name) {
  const Status flushed = flushTextFile(file);
  return flushed ? 0 : reportWriteFailure(d, dir, name, flushed);
}

int finishOutputFile(Divider& d, TextWriter& file, std::string_view dir, std::string_view name) {
  const Status closed = closeTextFile(file);
  return closed ? 0 : reportWriteFailure(d, dir, name, closed);
}

}  // namespace sab_len
