#include "divider/split_file.h"

#include "divider/checks.h"
#include "platform/file_lock.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;

int openSplitFile(Divider& d, SplitFile& split, const std::string& keptPath) {
  const FileIdentity& log = d.state.logId;
  Status status =
      openOrCreateOwnFile(split.writer, split.path, log.mode, log.owner, split.created);
  if (!status) return reportCreateFailure(d, split.path, status);
  split.open = true;
  if (split.created) status = giveOwnerAndMode(split.writer, log);
  if (status) status = lockOpenFile(split.writer);

  int64_t size = status ? openFileSize(split.writer) : -1;
  std::string last;
  if (size > 0 && status) status = readOpenFileBytes(split.writer, size - 1, 1, last);
  // A final 0x1A is DOS padding: it goes, so that what is appended is read.
  const bool endMark = last == "\x1A";
  if (!status) {
    int code = reportCreateFailure(d, split.path, status);
    undoSplitFile(d, split);
    return code;
  }

  split.journal.log = d.state.logPath;
  split.journal.logDevice = log.device;
  split.journal.logInode = log.inode;
  split.journal.kept = keptPath;
  split.journal.split = split.path;
  split.journal.splitSizeBefore = split.created ? -1 : size - (endMark ? 1 : 0);
  if (status = writeJournal(split.journal, log); !status) {
    int code = reportCreateFailure(d, journalPathOf(d.state.logPath), status);
    undoSplitFile(d, split);
    return code;
  }
  split.journalWritten = true;

  if (endMark) {
    status = truncateOpenFile(split.writer, size - 1);
    last.clear();
    if (status && size > 1) status = readOpenFileBytes(split.writer, size - 2, 1, last);
    if (!status) return reportCreateFailure(d, split.path, status);
  }
  if (!last.empty() && last != "\n" && last != "\r") {
    return writeOutput(d, split.writer, "\r\n", split.dir);
  }
  return 0;
}

void undoSplitFile(Divider& d, SplitFile& split) {
  const uint32_t owner = d.state.logId.owner;
  if (split.open) (void)closeTextFile(split.writer);
  split.open = false;
  if (split.journalWritten) {
    if (cutBackSplit(split.journal, owner) && removeJournal(d.state.logPath)) {
      split.journalWritten = false;
    }
  } else if (split.created) {
    // Made, but without a journal nothing was written to it.
    (void)removeOwnFile(split.path, owner);
  }
}

}  // namespace sab_len
