/*
 * Puts the kept lines in the log's place by rename alone; the log itself is never opened for
 * writing. When the direct rename fails, for whatever reason, a copy made in the log's own
 * directory is renamed instead.
 */
#include "divider/restore.h"

#include "divider/reports.h"
#include "platform/file_identity.h"
#include "platform/files.h"

std::string stagingPathOf(const std::string& inputLog) {
  size_t cut = inputLog.rfind('/');
  std::string dir = cut == std::string::npos ? std::string() : inputLog.substr(0, cut + 1);
  return dir + "YRN_DIV.TMP";
}

namespace {

bool copyFile(const std::string& from, const std::string& to) {
  int64_t size = fileSize(from);
  TextWriter out;
  if (size < 0 || !createTextFile(out, to)) return false;
  std::string chunk;
  for (int64_t offset = 0; offset < size;) {
    // An empty chunk before `size` is reached means the file got shorter; without this test the
    // loop would never advance.
    if (!readFileBytes(from, offset, 1 << 16, chunk) || chunk.empty() || !writeText(out, chunk)) {
      closeTextFile(out);
      return false;
    }
    offset += static_cast<int64_t>(chunk.size());
  }
  return flushTextFile(out) && closeTextFile(out);
}

}  // namespace

int restoreAndCleanUp(Divider& d, const std::string& tmp) {
  const std::string& log = d.settings.inputLog;
  if (renameFile(tmp, log)) return 0;
  int error = lastDosError();

  std::string staging = stagingPathOf(log);
  // If both names meant one file, the removal below would delete the only copy of the kept lines.
  if (!sameFile(staging, tmp)) {
    if (copyFile(tmp, staging)) {
      if (renameFile(staging, log)) {
        removeFile(tmp);
        return 0;
      }
      error = lastDosError();
    } else {
      error = lastDosError();
    }
    removeFile(staging);
  }
  reportNotReplaced(d.console, log, tmp, error);
  return error;
}
