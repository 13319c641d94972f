// The files the fee monitor writes, the yearly report and the chart, which
// may stand in a directory that others can write to (a shared, sticky /tmp):
// a name is never followed as a symbolic link, a FIFO is never waited on,
// and only a regular file of the user's own is written. A name that holds
// anything else gives kNotRegularFile and is left as it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace common {

// Opens the user's regular file at `path` for reading and for writing at
// its end, or makes it (0666 less the umask) when no name is there, then
// takes its exclusive lock, waiting while another process holds it. Once
// locked, `path` still names the file. `created`: this call made it.
Status openLockedOwnFile(TextWriter& file, const std::string& path, bool& created);

// A reader of the open file from its first byte; the writer stays open,
// and so does its lock.
Status readerFromStart(BlockReader& reader, const TextWriter& file);

// Removes the open file's name when `path` still names the file, then
// closes it: for a file openLockedOwnFile made that must not stay.
void removeAndClose(TextWriter& file, const std::string& path);

// Writes `bytes` to a new file of a unique name beside `path` and renames
// it over `path`, which must be free or a regular file of the user's (whose
// permission bits the new file gets; else 0666 less the umask). Readers
// see the old file or the new one whole; nothing is left beside it.
Status replaceOwnFile(const std::string& path, std::string_view bytes);

// The hint for a name that was refused: `what` ("the chart"), the path,
// and what stands there ("it is a symbolic link", "it belongs to another
// user (uid 65534)").
std::string refusalHint(std::string_view what, const std::string& path);

// The hint for a file that could not be written (`failure` from making,
// opening, writing or closing it): `what` ("the chart"; may be empty), the
// path and why: what stands at the name when it was refused (as
// refusalHint), else the cause in words and its DOS error number ("its
// directory does not exist (DosEr 2)", "the disk is full (DosEr 101)").
std::string writeFailureHint(std::string_view what, const std::string& path, Status failure);

}  // namespace common
