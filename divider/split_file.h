// The split file of a division. Its lines go to a new file beside it
// (.NAME.XXXXXX) that begins with the split file's own lines and takes its
// place in one rename, so that the split file is always the old one or a
// new one whole. Another divider that adds to it afterwards makes a new
// file in turn: a journal tells this run's by its file number. The split
// file is locked from its opening to the end of the division, waiting
// while another divider has it.
#pragma once

#include <cstdint>
#include <string>

#include "divider/divider.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/status.h"

namespace sab_len {

struct SplitFile {
  std::string path;
  std::string dir;            // shown in the reports of its writes
  common::TextWriter held;    // the split file as it was (made empty when there was none), locked
  bool created = false;       // the division made it
  common::TextWriter writer;  // the new file: the split file's lines, then the division's
  std::string newPath;
  common::FileIdentity newId;
  int64_t before = -1;  // bytes of the split file's own lines in it; -1 when the division made it
  bool open = false;
  bool replaced = false;  // the new file has taken the split file's place
};

// Opens and locks the split file, never through a link and only when it is
// a regular file of the run's files' owner; makes it empty, with the log's
// permission bits and owner, when there is none. Deletes the new files that
// stopped dividers left beside it, then makes this division's, which begins
// with the split file's lines: a final 0x1A (DOS padding) goes and a last
// line without its end is ended, so that the lines added stand on lines of
// their own. Gives 0 or the exit code of the report written.
int openSplitFile(Divider& d, SplitFile& split);

// The new file, flushed, takes the split file's place. A failed rename has
// its report and leaves the split file as it was.
int replaceSplitFile(Divider& d, SplitFile& split);

// Puts the split file back as it was before the division and closes it:
// the new file goes, or, once it has taken the split file's place, is cut
// back to the split file's own lines (deleted when the division made the
// split file). False when the split file could not be put back.
bool undoSplitFile(Divider& d, SplitFile& split);

// Ends the division's hold of the split file: closed, its lock given up.
void closeSplitFile(SplitFile& split);

// Opens and locks the existing split file at `path` (a regular file of
// `owner`, no link) once the name still names the file locked. 2 when there
// is none.
common::Status lockSplitFile(const std::string& path, uint32_t owner, common::TextWriter& held);

}  // namespace sab_len
