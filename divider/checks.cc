#include "divider/checks.h"

#include "common/text.h"
#include "divider/reports.h"
#include "platform/file_identity.h"

std::string driveOf(std::string_view prefix) {
  size_t cut = prefix.find_last_of("/\\");
  if (cut == std::string_view::npos) return "";
  return std::string(prefix.substr(0, cut + 1));
}

int64_t freeSpaceOf(std::string_view prefix) {
  return diskFreeBytes(driveOf(prefix));
}

int checkInputAndChooseTemp(Divider& d, const std::string& tmpValue) {
  const DividerSettings& s = d.settings;
  std::string t = tmpValue.empty() ? std::string() : cutText(addBackslash(tmpValue));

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
  if (openTextFile(file, path)) return 0;
  int error = lastDosError();
  // A directory opens as if nothing were there.
  if (error == 2 || error == 3 || !isRegularFile(path)) {
    reportNotFound(d.console, path);
    return 2;
  }
  reportReadError(d.console, path, error);
  return error;
}

namespace {

int reportCreateFailure(Divider& d, const std::string& path, int error) {
  switch (error) {
    case 150: reportWriteProtect(d.console, path); return 150;
    case 101: reportOutputSpace(d.console, path); return 101;
    case 2:  // creating a file misses only its directory
    case 3: reportMissingDirectory(d.console, path); return 150;
    default: reportWriteError(d.console, path, error); return error;
  }
}

int reportWriteFailure(Divider& d, std::string_view dir, int error) {
  switch (error) {
    case 101: reportOutputSpace(d.console, dir); return 101;
    case 150: reportWriteProtect(d.console, dir); return 150;
    default: reportWriteError(d.console, dir, error); return error;
  }
}

}  // namespace

int createOutputFile(Divider& d, TextWriter& file, const std::string& path) {
  if (createTextFile(file, path)) return 0;
  return reportCreateFailure(d, path, lastDosError());
}

int appendOutputFile(Divider& d, TextWriter& file, const std::string& path) {
  if (appendTextFile(file, path)) return 0;
  return reportCreateFailure(d, path, lastDosError());
}

int writeOutputLine(Divider& d, TextWriter& file, std::string_view line, std::string_view dir) {
  if (writeTextLine(file, line)) return 0;
  return reportWriteFailure(d, dir, lastDosError());
}

int finishOutputFile(Divider& d, TextWriter& file, std::string_view dir) {
  if (flushTextFile(file) && closeTextFile(file)) return 0;
  int error = lastDosError();
  closeTextFile(file);
  return reportWriteFailure(d, dir, error);
}
