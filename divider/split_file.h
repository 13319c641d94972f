// The split file of a division: opened when the first line goes to it,
// with the journal on the disk before it grows, and put back as it was when
// the division fails.
#pragma once

#include <string>

#include "divider/divider.h"
#include "divider/journal.h"
#include "platform/files.h"

namespace sab_len {

struct SplitFile {
  std::string path;
  std::string dir;  // shown in the reports of its writes
  common::TextWriter writer;
  bool open = false;
  bool created = false;  // the division made it
  Journal journal;
  bool journalWritten = false;
};

// Opens the split file at its end, or makes it with the log's permission
// bits and owner, never through a link and only when it is a regular file
// of the user's. Its lock is taken, waiting while another divider appends
// to it. The journal of the division, whose kept lines go to `keptPath`, is
// written next; then a last line left without its end, or ended by a DOS
// end-of-file mark, is closed, so that the lines appended stand on lines of
// their own and stay readable.
int openSplitFile(Divider& d, SplitFile& split, const std::string& keptPath);

// Closes the split file, puts it back as it was before the division and
// deletes the journal; the journal stays when the split file cannot be put
// back, for the next run to finish.
void undoSplitFile(Divider& d, SplitFile& split);

}  // namespace sab_len
