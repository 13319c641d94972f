// Checks before the divider touches anything, and the guarded file
// operations that turn an I/O error into a report. Every routine that can
// fail gives 0 when it went well, else the exit code of the run after it
// has written the report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "divider/divider.h"
#include "platform/files.h"

namespace sab_len {

// Free bytes of the file system that would hold the prefix's directory;
// -1 when nothing can be measured, so that it never has room.
int64_t freeSpaceOf(std::string_view prefix);

// A cut-off the divider takes: six or eight digits of a month 1 to 12 and a
// day 1 to 31.
bool cutOffFromDigits(std::string_view digits, common::Date& date);

// The cut-off of -P: an empty one is none (every line stays); one that is
// no date (six or eight digits, month 1 to 12, day 1 to 31) gets its report
// and ends the run with 13.
int checkCutOff(Divider& d);

// The log must be a regular file that can be read and that no other
// divider is dividing: it is opened and locked for the whole run (with
// --dry-run opened only, the lock looked at and not taken). A
// directory must have room for a temporary copy of it: TMP (a directory to
// write in, with strictly more free bytes than the log's size) or else the
// output directory. Sets
// tempDir and the log's state.
int checkInputAndChooseTemp(Divider& d, const std::string& tmpValue);

// The report of a failed read of `path`.
int reportReadFailure(Divider& d, const std::string& path, common::Status failure);
// The report of a file that could not be made or opened for writing.
int reportCreateFailure(Divider& d, const std::string& path, common::Status failure);
// A name in the way of an output that is no regular file of the user's (a
// link, a FIFO, another user's file): the write-protect report, 150.
int reportUnusable(Divider& d, const std::string& path);
// Writes bytes as they are; reports show `dir`, and the hint after them
// names `name` (the file a new file is made to become).
int writeOutput(Divider& d, common::TextWriter& file, std::string_view bytes,
                std::string_view dir, std::string_view name);
// Sends what was written to the disk; reported as by writeOutput.
int flushOutputFile(Divider& d, common::TextWriter& file, std::string_view dir,
                    std::string_view name);
// Flushes to the disk and closes; reported as by writeOutput.
int finishOutputFile(Divider& d, common::TextWriter& file, std::string_view dir,
                     std::string_view name);

}  // namespace sab_len
