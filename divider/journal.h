// The journal of a division, a small file beside the log (.NAME.sab_len).
// It is on the disk once the kept lines and the split file's new file are,
// just before that new file takes the split file's place, and is deleted
// once the kept lines have replaced the log: a run stopped in between
// (killed, a power cut) is finished by the next run on the log, so that the
// split lines and the log's replacement count together or not at all. It
// names each file by its file number in the one directory where it can be,
// and the log by what a file made anew in its place would not share; the
// next run acts on it only when it is a regular file of the run's files'
// owner, of the journal's fixed form and size, and everything it names is
// as it says. Any other is set aside under another name, with a line on
// standard error, and nothing is done by it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "divider/divider.h"
#include "platform/file_identity.h"
#include "platform/status.h"

namespace sab_len {

struct Journal {
  // The log as the run saw it when it wrote the journal: a file made anew
  // in its place differs in its change time, also with the same number.
  uint64_t logDevice = 0;
  uint64_t logInode = 0;
  int64_t logSize = 0;
  int64_t logChangeSeconds = 0;
  int64_t logChangeNanoseconds = 0;
  // The new file of the kept lines beside the log (.NAME.XXXXXX).
  std::string keptName;
  uint64_t keptInode = 0;
  // The split file's full path, and its new file beside it, which takes
  // its place: the split file's own lines (splitBefore bytes, -1 when the
  // run made the split file) and the run's, splitAfter bytes in all,
  // written last at that time (a rename keeps it; another file given the
  // same number later has its own).
  std::string split;
  uint64_t splitDevice = 0;
  std::string splitNewName;
  uint64_t splitNewInode = 0;
  int64_t splitWrittenSeconds = 0;
  int64_t splitWrittenNanoseconds = 0;
  int64_t splitBefore = -1;
  int64_t splitAfter = 0;
};

// The journal's path: ".NAME.sab_len" beside the log file NAME.
std::string journalPathOf(const std::string& log);

// The journal's bytes, and back; false for bytes that are no whole journal.
std::string journalText(const Journal& journal);
bool journalFromText(std::string_view text, Journal& journal);

// Writes the journal of the log `logPath` as a new file with the log's
// permission bits and owner, and puts it and its directory on the disk.
common::Status writeJournal(const std::string& logPath, const Journal& journal,
                            const common::FileIdentity& log);

// Deletes the run's journal and puts its directory on the disk. Gives 0, or
// the error number for the runtime error report, which the run then ends
// with: a journal left would tell the next run of a division unfinished.
int removeJournal(Divider& d);

// Finishes the division a journal beside the log tells of, before anything
// else is done. When the log was replaced, the division was done and only
// the journal goes. When it was not, the split file is put back as it was
// (its new file of that run deleted, or, once it had taken the split
// file's place, cut back to the split file's own lines) and the kept lines'
// file is deleted; a split file that another run has changed since is not
// touched. Gives 0, or the exit code of the report written.
int recoverFromJournal(Divider& d);

}  // namespace sab_len
