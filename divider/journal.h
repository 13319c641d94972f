// The journal of a division, a small file beside the log. It is on the disk
// before the split file grows and is deleted once the kept lines have
// replaced the log, so that a run stopped anywhere in between (killed, a
// power cut) is finished by the next run on the log: the split lines and
// the log's replacement count together or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "divider/divider.h"
#include "platform/file_identity.h"
#include "platform/status.h"

namespace sab_len {

struct Journal {
  std::string log;            // the log file itself
  uint64_t logDevice = 0;     // which file it was before it was replaced
  uint64_t logInode = 0;
  std::string kept;           // the temporary file of the kept lines
  std::string split;          // the split file
  int64_t splitSizeBefore = -1;  // its size before the run; -1: the run made it
};

// The journal's path: ".NAME.sab_len" beside the log file NAME.
std::string journalPathOf(const std::string& log);

// The journal's bytes, and back; false for bytes that are no whole journal.
std::string journalText(const Journal& journal);
bool journalFromText(std::string_view text, Journal& journal);

// Writes the journal as a new file with the log's permission bits and
// owner, and puts it and its directory on the disk.
common::Status writeJournal(const Journal& journal, const common::FileIdentity& log);

// Cuts the split file back to its size before the division (deletes it
// when the division made it).
common::Status cutBackSplit(const Journal& journal, uint32_t owner);

// Deletes the journal and puts its directory on the disk.
common::Status removeJournal(const std::string& log);

// Finishes the division a journal beside the log tells of, before anything
// else is done. When the log was not replaced, the split file is cut back
// to its size before (or deleted when that run made it) and the temporary
// file is deleted; when it was, the division was done and only the journal
// goes. Gives 0, or the exit code of the report written; the journal stays
// when its division could not be finished.
int recoverFromJournal(Divider& d);

}  // namespace sab_len
