#include "divider/journal.h"

#include <vector>

#include "common/path.h"
#include "divider/checks.h"
#include "divider/reports.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;

namespace {

constexpr std::string_view kFirst = "sab_len journal";
constexpr std::string_view kLast = "end";
constexpr size_t kFields = 8;

bool numberOf(std::string_view text, int64_t& value) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 19) return false;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  value = negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
  return true;
}

}  // namespace

std::string journalPathOf(const std::string& log) {
  return directoryOf(log) + "." + nameOf(log) + ".sab_len";
}

std::string journalText(const Journal& j) {
  // One field after the other, each ended by a 0 byte, which no path holds.
  std::string text;
  for (const std::string& field :
       {std::string(kFirst), j.log, std::to_string(j.logDevice), std::to_string(j.logInode),
        j.kept, j.split, std::to_string(j.splitSizeBefore), std::string(kLast)}) {
    text += field;
    text += '\0';
  }
  return text;
}

bool journalFromText(std::string_view text, Journal& j) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    size_t end = text.find('\0');
    if (end == std::string_view::npos) return false;  // cut short
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (fields.size() != kFields || fields.front() != kFirst || fields.back() != kLast) {
    return false;
  }
  int64_t device = 0, inode = 0;
  if (!numberOf(fields[2], device) || !numberOf(fields[3], inode) ||
      !numberOf(fields[6], j.splitSizeBefore)) {
    return false;
  }
  j.log = fields[1];
  j.logDevice = static_cast<uint64_t>(device);
  j.logInode = static_cast<uint64_t>(inode);
  j.kept = fields[4];
  j.split = fields[5];
  return true;
}

Status writeJournal(const Journal& journal, const FileIdentity& log) {
  const std::string path = journalPathOf(journal.log);
  TextWriter file;
  Status status = createOwnFile(file, path, log.mode);
  if (!status) return status;
  status = giveOwnerAndMode(file, log);
  if (status) status = writeText(file, journalText(journal));
  const Status closed = closeTextFile(file);  // flushed to the disk
  if (status) status = closed;
  if (status) status = syncDirectory(directoryOf(path));
  if (!status) (void)removeFile(path);
  return status;
}

Status removeJournal(const std::string& log) {
  const std::string path = journalPathOf(log);
  if (Status removed = removeFile(path); !removed) return removed;
  return syncDirectory(directoryOf(path));
}

namespace {

// Reads the whole small file; false when it cannot be read to its end.
bool readJournalBytes(BlockReader& file, std::string& text) {
  constexpr size_t kMost = 1 << 20;  // no journal is near this large
  std::string_view block;
  while (text.size() <= kMost && nextBlock(file, block)) text.append(block);
  return blocksStatus(file).ok() && text.size() <= kMost;
}

}  // namespace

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

  BlockReader file;
  std::string text;
  Status status = openOwnBlocks(file, path, st.logId.owner);
  if (status && !readJournalBytes(file, text)) status = blocksStatus(file);
  closeBlocks(file);
  if (!status) {
    if (status.error == kNotRegularFile) return reportUnusable(d, path);
    return reportReadFailure(d, path, status);
  }

  Journal j;
  // A journal cut short was being written: the split file had not grown.
  if (journalFromText(text, j) && j.logDevice == st.logId.device &&
      j.logInode == st.logId.inode) {
    // The log is the one the journal names: it was not replaced.
    status = cutBackSplit(j, st.logId.owner);
    if (!status) return reportCreateFailure(d, j.split, status);
    if (!j.kept.empty()) (void)removeOwnFile(j.kept, st.logId.owner);
  }
  if (status = removeJournal(st.logPath); !status) {
    return reportCreateFailure(d, path, status);
  }
  return 0;
}

}  // namespace sab_len
