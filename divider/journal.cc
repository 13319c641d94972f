#include "divider/journal.h"

#include <vector>

#include "common/path.h"
#include "divider/checks.h"
#include "divider/note_file.h"
#include "divider/reports.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;

namespace {
constexpr std::string_view kKind = "sab_len journal";
constexpr size_t kFields = 6;
}  // namespace

std::string journalPathOf(const std::string& log) {
  return directoryOf(log) + "." + nameOf(log) + ".sab_len";
}

std::string journalText(const Journal& j) {
  return noteText(kKind, {j.log, std::to_string(j.logDevice), std::to_string(j.logInode),
                          j.kept, j.split, std::to_string(j.splitSizeBefore)});
}

bool journalFromText(std::string_view text, Journal& j) {
  std::vector<std::string_view> fields;
  if (!noteFields(text, kKind, kFields, fields)) return false;
  int64_t device = 0, inode = 0;
  if (!noteNumber(fields[1], device) || !noteNumber(fields[2], inode) ||
      !noteNumber(fields[5], j.splitSizeBefore)) {
    return false;
  }
  j.log = fields[0];
  j.logDevice = static_cast<uint64_t>(device);
  j.logInode = static_cast<uint64_t>(inode);
  j.kept = fields[3];
  j.split = fields[4];
  return true;
}

Status writeJournal(const Journal& journal, const FileIdentity& log) {
  return writeNoteFile(journalPathOf(journal.log), journalText(journal), log);
}

Status removeJournal(const std::string& log) {
  const std::string path = journalPathOf(log);
  if (Status removed = removeFile(path); !removed) return removed;
  return syncDirectory(directoryOf(path));
}

Status cutBackSplit(const Journal& j, uint32_t owner) {
  if (j.splitSizeBefore < 0) return removeOwnFile(j.split, owner);
  TextWriter split;
  Status status = openOwnFile(split, j.split, owner);
  if (status.error == 2) return kOk;  // nothing to cut back
  // Not while another divider appends to it.
  if (status) status = lockOpenFile(split);
  if (status && openFileSize(split) > j.splitSizeBefore) {
    status = truncateOpenFile(split, j.splitSizeBefore);
  }
  const Status closed = closeTextFile(split);
  return status ? closed : status;
}

int recoverFromJournal(Divider& d) {
  DividerState& st = d.state;
  const std::string path = journalPathOf(st.logPath);
  if (!identityOfName(path).exists) return 0;

  std::string text;
  Status status = readNoteFile(path, st.filesOwner, text);
  if (!status) {
    if (status.error == kNotRegularFile) return reportUnusable(d, path);
    return reportReadFailure(d, path, status);
  }

  Journal j;
  // A journal cut short was being written: the split file had not grown.
  if (journalFromText(text, j) && j.logDevice == st.logId.device &&
      j.logInode == st.logId.inode) {
    // The log is the one the journal names: it was not replaced.
    status = cutBackSplit(j, st.filesOwner);
    if (!status) return reportCreateFailure(d, j.split, status);
    if (!j.kept.empty()) (void)removeOwnFile(j.kept, st.filesOwner);
  }
  if (status = removeJournal(st.logPath); !status) {
    return reportCreateFailure(d, path, status);
  }
  return 0;
}

}  // namespace sab_len
