// The divider's error reports. Each begins with an empty line and ends with
// the closing lines that name the program and its version; the caller then
// ends the run with the report's exit code.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace sab_len {

void reportNotFound(common::Console& con, std::string_view path);
// The log is a device, a FIFO or another file that is no regular file.
void reportNotRegular(common::Console& con, std::string_view path);
// Another divider holds the log's lock; nothing was touched.
void reportBeingDivided(common::Console& con, std::string_view path);
// The value of -P is no date.
void reportBadCutOff(common::Console& con, std::string_view cutOff);
void reportReadError(common::Console& con, std::string_view path, int error);
// No directory has room for the temporary copy of the log.
void reportTempSpace(common::Console& con);
void reportWriteProtect(common::Console& con, std::string_view where);
void reportOutputSpace(common::Console& con, std::string_view where);
void reportMissingDirectory(common::Console& con, std::string_view path);
void reportWriteError(common::Console& con, std::string_view where, int error);
// An output file of the run would be the log itself; nothing was written.
void reportOutputIsLog(common::Console& con, std::string_view log, std::string_view output);
// The kept lines could not take the log's place: the log is as it was and
// `kept` holds the kept lines.
void reportNotReplaced(common::Console& con, std::string_view log, std::string_view kept, int error);

}  // namespace sab_len
