#include "divider/split_file.h"

#include <algorithm>

#include "common/path.h"
#include "divider/checks.h"
#include "platform/file_lock.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;

namespace {

constexpr size_t kCopyBytes = 64 * 1024;

// Opens the split file (made when `log` is given and there is none) and
// takes its lock; a file that another divider replaced or deleted while this
// one waited for its lock is no split file any more, and the path is opened
// again.
Status openAndLock(const std::string& path, const FileIdentity* log, uint32_t owner,
                   TextWriter& held, bool& created) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    created = false;
    Status status = log ? openOrCreateOwnFile(held, path, log->mode, owner, created)
                        : openOwnFile(held, path, owner);
    if (!status) return status;
    if (created) status = giveOwnerAndMode(held, *log);
    if (status) status = lockOpenFile(held);
    if (status && isSameFile(identityOfName(path), identityOfOpen(held))) return kOk;
    (void)closeTextFile(held);
    if (created) (void)removeFile(path);
    if (!status) return status;
  }
  return {kLocked};
}

// Writes the split file's lines to the start of its new file (see
// openSplitFile); `copied` receives the bytes written.
int copyOwnLines(Divider& d, SplitFile& split, int64_t& copied) {
  copied = 0;
  int64_t size = openFileSize(split.held);
  std::string chunk;
  Status read = size < 0 ? Status{kNotRegularFile} : kOk;
  if (read && size > 0) read = readOpenFileBytes(split.held, size - 1, 1, chunk);
  if (read && chunk == "\x1A") --size;  // DOS padding goes, so that what is added is read
  char last = '\n';
  while (read && copied < size) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(kCopyBytes, size - copied));
    read = readOpenFileBytes(split.held, copied, want, chunk);
    if (!read || chunk.empty()) break;
    if (int code = writeOutput(d, split.writer, chunk, split.dir, split.path)) return code;
    last = chunk.back();
    copied += static_cast<int64_t>(chunk.size());
  }
  if (!read) return reportReadFailure(d, split.path, read);
  if (last == '\n' || last == '\r') return 0;
  copied += 2;
  return writeOutput(d, split.writer, "\r\n", split.dir, split.path);
}

}  // namespace

int openSplitFile(Divider& d, SplitFile& split) {
  const FileIdentity& log = d.state.logId;
  const uint32_t owner = d.state.filesOwner;
  if (Status opened = openAndLock(split.path, &log, owner, split.held, split.created); !opened) {
    return reportCreateFailure(d, split.path, opened);
  }
  split.open = true;
  const std::string prefix = directoryOf(split.path) + "." + nameOf(split.path) + ".";
  removeStaleFiles(prefix, owner);
  Status made = createUniqueFile(split.writer, prefix, log.mode, split.newPath);
  if (made) {
    split.newId = identityOfOpen(split.writer);
    made = giveOwnerAndMode(split.writer, log);
  }
  int code = made ? 0 : reportCreateFailure(d, split.path, made);
  int64_t copied = 0;
  if (!code) code = copyOwnLines(d, split, copied);
  if (code) {
    (void)undoSplitFile(d, split);
    return code;
  }
  split.before = split.created ? -1 : copied;
  return 0;
}

int replaceSplitFile(Divider& d, SplitFile& split) {
  const Status renamed = renameFile(split.newPath, split.path);
  // A rename that reports a failure may still have been done.
  if (!renamed && !isSameFile(identityOfName(split.path), split.newId)) {
    return reportCreateFailure(d, split.path, renamed);
  }
  split.replaced = true;
  const Status synced = syncDirectory(directoryOf(split.path));
  return synced ? 0 : reportCreateFailure(d, split.path, synced);
}

bool undoSplitFile(Divider& d, SplitFile& split) {
  if (!split.open) return true;
  const uint32_t owner = d.state.filesOwner;
  // Done while the lock is held, so that a divider waiting to add to the
  // split file finds it as it was.
  Status back = kOk;
  if (!split.replaced) {
    if (split.writer.fd >= 0) (void)removeFile(split.newPath);  // its own, just made
    if (split.created) back = removeOwnFile(split.path, owner);
  } else if (split.before < 0) {
    back = removeOwnFile(split.path, owner);
  } else {
    back = truncateOpenFile(split.writer, split.before);
  }
  closeSplitFile(split);
  return back.ok();
}

void closeSplitFile(SplitFile& split) {
  if (split.writer.fd >= 0) (void)closeTextFile(split.writer);
  if (split.held.fd >= 0) (void)closeTextFile(split.held);
  split.open = false;
}

Status lockSplitFile(const std::string& path, uint32_t owner, TextWriter& held) {
  bool created = false;
  return openAndLock(path, nullptr, owner, held, created);
}

}  // namespace sab_len
