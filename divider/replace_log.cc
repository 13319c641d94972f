#include "divider/replace_log.h"

#include "common/path.h"
#include "divider/reports.h"
#include "platform/file_identity.h"
#include "platform/files.h"

namespace sab_len {

using namespace common;

std::string stagingPathOf(const std::string& inputLog) {
  return directoryOf(inputLog) + kTempFileName;
}

namespace {

Status copyFile(const std::string& from, const std::string& to) {
  TextWriter out;
  Status status = createTextFile(out, to);
  if (status) status = appendFileBytes(out, from);
  const Status closed = closeTextFile(out);
  return status ? closed : status;
}

}  // namespace

int replaceLog(Divider& d, const std::string& tmp) {
  // A log reached through a link is replaced where it lies, so that the
  // link and the program that writes the log keep finding it; the kept
  // lines keep the log's permissions.
  const std::string log = linkTarget(d.settings.inputLog);
  (void)copyPermissions(log, tmp);
  Status status = renameFile(tmp, log);
  if (status) return 0;

  const std::string staging = stagingPathOf(log);
  if (!sameFile(staging, tmp)) {
    status = copyFile(tmp, staging);
    if (status) {
      (void)copyPermissions(log, staging);
      status = renameFile(staging, log);
      if (status) {
        (void)removeFile(tmp);
        return 0;
      }
    }
    (void)removeFile(staging);
  }
  reportNotReplaced(d.console, d.settings.inputLog, tmp, status.error);
  return status.error;
}

}  // namespace sab_len
