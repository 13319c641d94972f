#include "divider/split_file.h"

#include "divider/checks.h"
#include "platform/file_lock.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;

namespace {

// Opens the split file and takes its lock; a file that another divider
// deleted while this one waited for its lock is no split file any more, and
// the path is opened again.
Status openAndLock(Divider& d, SplitFile& split, const FileIdentity& log) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    Status status =
        openOrCreateOwnFile(split.writer, split.path, log.mode, d.state.filesOwner, split.created);
    if (!status) return status;
    if (split.created) status = giveOwnerAndMode(split.writer, log);
    if (status) status = lockOpenFile(split.writer);
    if (status && isSameFile(identityOfName(split.path), identityOfOpen(split.writer))) {
      return kOk;
    }
    (void)closeTextFile(split.writer);
    if (!status) return status;
  }
  return {kLocked};
}

}  // namespace

int openSplitFile(Divider& d, SplitFile& split, const std::string& keptPath) {
  const FileIdentity& log = d.state.logId;
  Status status = openAndLock(d, split, log);
  if (!status) return reportCreateFailure(d, split.path, status);
  split.open = true;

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
  if (!split.open) return;
  // Put back while the lock is held, so that a divider waiting to append
  // finds the file as it was.
  // Without a journal nothing was written to it yet.
  Status back = kOk;
  if (split.created) {
    back = removeOwnFile(split.path, d.state.filesOwner);
  } else if (split.journalWritten) {
    back = truncateOpenFile(split.writer, split.journal.splitSizeBefore);
  }
  (void)closeTextFile(split.writer);
  split.open = false;
  if (back && split.journalWritten && removeJournal(d.state.logPath)) {
    split.journalWritten = false;
  }
}

}  // namespace sab_len
