/*
 * Writes and removes the journal of a division, and undoes or closes a stopped division from it. A
 * Journal travels as a note of fixed fields: journalText and journalFromText must agree on their
 * order. recoverFromJournal reads the note, then looks whether the kept lines' file still has its
 * temporary name, which tells a stopped division from a finished one. For a stopped one,
 * rollBackSplit restores the split file first, then the kept lines' file goes and the journal
 * last. A journal that does not match what is on the disk is set aside.
 */
#include "divider/journal.h"

#include <vector>

#include "common/path.h"
#include "divider/checks.h"
#include "divider/note_file.h"
#include "divider/split_file.h"
#include "divider/split_names.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/output_text.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;

namespace {

// noteFields refuses a note of another kind, so a change to the fields needs a new text here.
constexpr std::string_view kKind = "sab_len journal 2";
// Must equal the number of fields journalText writes; journalFromText indexes up to 14 on the
// strength of it.
constexpr size_t kFields = 15;
std::string number(int64_t n) { return std::to_string(n); }
std::string number(uint64_t n) { return std::to_string(n); }

// noteNumber reads signed numbers; a negative one is refused here, so that "-1" does not become
// the largest device or inode number.
bool unsignedNumber(std::string_view field, uint64_t& value) {
  int64_t n = 0;
  if (!noteNumber(field, n) || n < 0) return false;
  value = static_cast<uint64_t>(n);
  return true;
}

// A name that createUniqueFile gives after the file `of`: ".NAME." and six
// letters or digits.
bool isNewFileName(std::string_view name, std::string_view of) {
  const std::string prefix = "." + std::string(of) + ".";
  if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
  // With letters and digits alone here, and `of` a bare file name, the name holds no separator and
  // cannot lead out of the directory it is joined to.
  for (char c : name.substr(prefix.size())) {
    const bool letterOrDigit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

}  // namespace

std::string journalPathOf(const std::string& log) {
  return directoryOf(log) + "." + nameOf(log) + ".sab_len";
}

std::string journalText(const Journal& j) {
  return noteText(kKind, {number(j.logDevice), number(j.logInode), number(j.logSize),
                          number(j.logChangeSeconds), number(j.logChangeNanoseconds), j.keptName,
                          number(j.keptInode), j.split, number(j.splitDevice), j.splitNewName,
                          number(j.splitNewInode), number(j.splitWrittenSeconds),
                          number(j.splitWrittenNanoseconds), number(j.splitBefore),
                          number(j.splitAfter)});
}

// The texts are copied, since the fields are views into `text`. On false, j may be partly filled
// and must not be used.
bool journalFromText(std::string_view text, Journal& j) {
  std::vector<std::string_view> f;
  if (!noteFields(text, kKind, kFields, f)) return false;
  j.keptName = f[5];
  j.split = f[7];
  j.splitNewName = f[9];
  return unsignedNumber(f[0], j.logDevice) && unsignedNumber(f[1], j.logInode) &&
         noteNumber(f[2], j.logSize) && noteNumber(f[3], j.logChangeSeconds) &&
         noteNumber(f[4], j.logChangeNanoseconds) && unsignedNumber(f[6], j.keptInode) &&
         unsignedNumber(f[8], j.splitDevice) && unsignedNumber(f[10], j.splitNewInode) &&
         noteNumber(f[11], j.splitWrittenSeconds) && noteNumber(f[12], j.splitWrittenNanoseconds) &&
         noteNumber(f[13], j.splitBefore) && noteNumber(f[14], j.splitAfter);
}

Status writeJournal(const std::string& logPath, const Journal& journal, const FileIdentity& log) {
  return writeNoteFile(journalPathOf(logPath), journalText(journal), log);
}

// The directory is synced only after the deletion worked. The error is also left in runtimeError,
// from which main writes the report.
int removeJournal(Divider& d) {
  const std::string path = journalPathOf(d.state.logPath);
  Status removed = removeFile(path);
  if (removed) removed = syncDirectory(directoryOf(path));
  if (removed) return 0;
  d.state.runtimeError = removed.error;
  return removed.error;
}

namespace {

// The journal goes under another name, with a line saying why, and the run
// goes on as if there were none.
int setAside(Divider& d, const std::string& path, std::string_view why) {
  // The suffix is fixed, so a later journal set aside takes the place of an earlier one. If the
  // rename fails, the run ends with a report instead of going on with the journal still in place.
  const std::string aside = path + ".set-aside";
  if (Status renamed = renameFile(path, aside); !renamed) {
    return reportCreateFailure(d, path, renamed);
  }
  consoleHint(d.console, displayPath(path) + " " + std::string(why) + ": set aside as " +
                             displayPath(nameOf(aside)) + ", nothing done by it");
  return 0;
}

// The regular file of `owner` with that file number.
bool isTheFile(const std::string& path, uint64_t device, uint64_t inode, uint32_t owner) {
  const FileIdentity id = identityOfName(path);
  return isOwnRegularFile(id, owner) && id.device == device && id.inode == inode;
}

// The split file's new file of that run, as that run left it.
bool isTheRunsSplit(const FileIdentity& id, const Journal& j) {
  return id.device == j.splitDevice && id.inode == j.splitNewInode &&
         id.modifySeconds == j.splitWrittenSeconds &&
         id.modifyNanoseconds == j.splitWrittenNanoseconds;
}

// A line appended to the log since then changes its size and change time, and the journal no
// longer fits.
bool isLogAsItWas(const FileIdentity& log, const Journal& j) {
  return log.device == j.logDevice && log.inode == j.logInode && log.size == j.logSize &&
         log.changeSeconds == j.logChangeSeconds &&
         log.changeNanoseconds == j.logChangeNanoseconds;
}

// A split file of this log (NAME.0mm) in this run's output directory or TMP.
bool isSplitFileOfTheRun(const Divider& d, const std::string& split) {
  // Directories are compared by identity, not by spelling, so "out" and "./out" count as the same.
  // An empty output directory means the current one.
  const std::string dir = directoryOf(split);
  const FileIdentity there = identityOf(dir);
  const std::string& out = d.settings.outputDir;
  const bool inOutput = isSameFile(there, identityOf(out.empty() ? "." : out));
  const bool inTmp = !d.state.tmpDir.empty() && isSameFile(there, identityOf(d.state.tmpDir));
  return !dir.empty() && (inOutput || inTmp) && isSplitFileName(nameOf(split), d.settings.inputLog);
}

// Puts the split file back as it was before the stopped run. `why` receives
// what keeps it from doing so, when it cannot tell what that run added.
int rollBackSplit(Divider& d, const Journal& j, std::string& why) {
  if (j.split.empty()) return 0;
  const uint32_t owner = d.state.filesOwner;
  // Both names come from the journal's text, so they are checked before a path made of them is
  // opened, cut or deleted.
  if (!isSplitFileOfTheRun(d, j.split) || !isNewFileName(j.splitNewName, nameOf(j.split))) {
    why = "names a split file outside this run's output directory and TMP";
    return 0;
  }
  const std::string newPath = directoryOf(j.split) + j.splitNewName;
  TextWriter held;
  const Status locked = lockSplitFile(j.split, owner, held);
  if (locked.error == kNotRegularFile) {
    why = "names a split file that is no regular file of the divider's own";
    return 0;
  }
  // Error 2, no such file, is let through: a run that was making the split file may have stopped
  // before its new file got that name. The new file is then looked for beside it.
  if (!locked && locked.error != 2) return reportCreateFailure(d, j.split, locked);
  const FileIdentity split = identityOfOpen(held);
  Status back = kOk;
  // A rename keeps the file number and the write time, so the name under which the run's new file
  // is found tells whether it had taken the split file's place.
  if (locked && isTheRunsSplit(split, j)) {
    // That run's new file took the split file's place, as it left it.
    if (split.size != j.splitAfter) {
      why = "names a split file that has changed since";
    } else if (j.splitBefore < 0) {
      // With splitBefore at -1 the run made the split file, so nothing of it is older than the run
      // and the whole file goes.
      back = removeOwnFile(j.split, owner);
      if (back) back = syncDirectory(directoryOf(j.split));
    } else {
      // With splitBefore 500 and splitAfter 800, the file is cut to 500 bytes and the run's 300
      // are gone.
      back = truncateOpenFile(held, j.splitBefore);
    }
  } else if (const FileIdentity beside = identityOfName(newPath);
             isOwnRegularFile(beside, owner) && isTheRunsSplit(beside, j)) {
    // It never took the split file's place.
    (void)removeOwnFile(newPath, owner);
  } else {
    why = "names a split file that another run has replaced since; lines of that run may stand"
          " in it twice";
  }
  if (held.fd >= 0) (void)closeTextFile(held);
  // When `why` is set, back is still kOk and 0 is given: the caller has to look at `why` as well
  // as at the code.
  return back ? 0 : reportCreateFailure(d, j.split, back);
}

}  // namespace

int recoverFromJournal(Divider& d) {
  DividerState& st = d.state;
  const std::string path = journalPathOf(st.logPath);
  const FileIdentity there = identityOfName(path);
  // A lookup that failed is not taken for a missing journal: the run stops, as a division may be
  // waiting to be undone.
  if (!there.exists) return there.error != 0 ? reportReadFailure(d, path, {there.error}) : 0;

  std::string text;
  Journal j;
  const Status read = readNoteFile(path, st.filesOwner, text);
  if (read.error == kNotRegularFile) {
    return setAside(d, path, "is no regular file of the divider's own");
  }
  if (!read) return reportReadFailure(d, path, read);
  if (text.size() > kMostNoteBytes) return setAside(d, path, "is too large for a journal");
  if (!journalFromText(text, j) || !isNewFileName(j.keptName, nameOf(st.logPath))) {
    return setAside(d, path, "is no journal of this divider");
  }
  // The kept lines' file lies beside the log and loses this name when it is renamed over it. A
  // file still here under the recorded number means that the log was not replaced.
  const std::string kept = directoryOf(st.logPath) + j.keptName;
  // The kept lines took the log's place: the division was done.
  if (!isTheFile(kept, st.logId.device, j.keptInode, st.filesOwner)) return removeJournal(d);

  // The run was stopped before they did: it is undone.
  if (!isLogAsItWas(st.logId, j)) {
    return setAside(d, path, "names the log as it was before it changed");
  }
  std::string why;
  // The split file is restored before the kept lines' file is deleted. The other way round, a stop
  // in between would look like a finished division to the next run, and the split lines would
  // stand in both files. On an error the journal stays, so the next run tries again.
  if (int code = rollBackSplit(d, j, why)) return code;
  if (!why.empty()) return setAside(d, path, why);
  (void)removeOwnFile(kept, st.filesOwner);
  // Last of all: if the run stops just before this, the next one finds the kept lines' file gone
  // and merely deletes the journal.
  return removeJournal(d);
}

}  // namespace sab_len
