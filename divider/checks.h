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

// The log must exist and be readable, and a directory must have room for its
// temporary copy: TMP (with strictly more free bytes than the log's size)
// or else the output directory. Sets tempDir.
int checkInputAndChooseTemp(Divider& d, const std::string& tmpValue);

int openInputLog(Divider& d, common::TextReader& file, const std::string& path);
// The report of a failed read of the log.
int reportReadFailure(Divider& d, const std::string& path, common::Status failure);
// Creates (or empties) an output file; reports show `path`.
int createOutputFile(Divider& d, common::TextWriter& file, const std::string& path);
// Opens an output file at its end, creating it when missing.
int appendOutputFile(Divider& d, common::TextWriter& file, const std::string& path);
// Writes the line and CR LF; reports show `dir`.
int writeOutputLine(Divider& d, common::TextWriter& file, std::string_view line,
                    std::string_view dir);
// Flushes to the disk and closes; reports show `dir`.
int finishOutputFile(Divider& d, common::TextWriter& file, std::string_view dir);

}  // namespace sab_len
