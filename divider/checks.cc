#include "divider/checks.h"

#include "common/path.h"
#include "common/text.h"
#include "divider/reports.h"

namespace sab_len {

using namespace common;

int64_t freeSpaceOf(std::string_view prefix) {
  return diskFreeBytes(directoryOf(prefix));
}

int checkInputAndChooseTemp(Divider& d, const std::string& tmpValue) {
  const DividerSettings& s = d.settings;
  std::string t = tmpValue.empty() ? std::string() : cutText(addSeparator(tmpValue));

  TextReader log;
  if (int code = openInputLog(d, log, s.inputLog)) return code;
  closeTextFile(log);
  int64_t size = fileSize(s.inputLog);

  if (t.empty()) {
    if (size > freeSpaceOf(s.outputDir)) {
      reportTempSpace(d.console);
      return 101;
    }
    d.state.tempDir = s.outputDir;
    return 0;
  }
  if (freeSpaceOf(t) > size) {
    d.state.tempDir = t;
  } else if (freeSpaceOf(s.outputDir) > size) {
    d.state.tempDir = s.outputDir;
  } else {
    reportTempSpace(d.console);
    return 101;
  }
  return 0;
}

int openInputLog(Divider& d, TextReader& file, const std::string& path) {
  const Status opened = openTextFile(file, path);
  if (opened) return 0;
  // A directory opens as if nothing were there.
  if (opened.error == 2) {
    reportNotFound(d.console, path);
    return 2;
  }
  return reportReadFailure(d, path, opened);
}

int reportReadFailure(Divider& d, const std::string& path, Status failure) {
  reportReadError(d.console, path, failure.error);
  return failure.error;
}

namespace {

int reportCreateFailure(Divider& d, const std::string& path, Status failure) {
  switch (failure.error) {
    case 150: reportWriteProtect(d.console, path); return 150;
    case 101: reportOutputSpace(d.console, path); return 101;
    case 2:  // creating a file misses only its directory
    case 3: reportMissingDirectory(d.console, path); return 150;
    default: reportWriteError(d.console, path, failure.error); return failure.error;
  }
}

int reportWriteFailure(Divider& d, std::string_view dir, Status failure) {
  switch (failure.error) {
    case 101: reportOutputSpace(d.console, dir); return 101;
    case 150: reportWriteProtect(d.console, dir); return 150;
    default: reportWriteError(d.console, dir, failure.error); return failure.error;
  }
}

}  // namespace

int createOutputFile(Divider& d, TextWriter& file, const std::string& path) {
  const Status created = createTextFile(file, path);
  return created ? 0 : reportCreateFailure(d, path, created);
}

int appendOutputFile(Divider& d, TextWriter& file, const std::string& path) {
  const Status opened = appendTextFile(file, path);
  return opened ? 0 : reportCreateFailure(d, path, opened);
}

int writeOutputLine(Divider& d, TextWriter& file, std::string_view line, std::string_view dir) {
  const Status written = writeTextLine(file, line);
  return written ? 0 : reportWriteFailure(d, dir, written);
}

int finishOutputFile(Divider& d, TextWriter& file, std::string_view dir) {
  const Status closed = closeTextFile(file);
  return closed ? 0 : reportWriteFailure(d, dir, closed);
}

}  // namespace sab_len
