#include "divider/archive.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/display.h"
#include "common/path.h"
#include "common/text.h"
#include "divider/archive_hint.h"
#include "divider/checks.h"
#include "divider/packing_note.h"
#include "divider/split_file.h"
#include "divider/split_names.h"
#include "platform/child_output.h"
#include "platform/directory.h"
#include "platform/environment.h"
#include "platform/error_output.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/output_text.h"
#include "platform/own_files.h"
#include "platform/process.h"

namespace sab_len {

using namespace common;

std::string findArchiver(std::string_view pathValue) {
  // Only absolute directories: the archiver runs in another directory, where
  // a relative one would name another file.
  for (const std::string& dir : searchedDirectories(pathValue)) {
    if (isRegularFile(dir + "lha")) return dir + "lha";
  }
  return "";
}

uint16_t lhaCrc(std::string_view bytes, uint16_t crc) {
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The CRC of the bytes of the open file and their count; the file is
// closed.
bool crcOf(BlockReader& file, int64_t& size, uint16_t& crc) {
  crc = 0;
  size = 0;
  std::string_view block;
  while (nextBlock(file, block)) {
    crc = lhaCrc(block, crc);
    size += static_cast<int64_t>(block.size());
  }
  const bool whole = blocksStatus(file).ok();
  closeBlocks(file);
  return whole;
}

// The digits of `text` in the base, at most `width` of them.
bool numberOf(std::string_view text, int base, size_t width, int64_t& value) {
  if (text.empty() || text.size() > width) return false;
  value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : base;
    if (digit >= base) return false;
    value = value * base + digit;
  }
  return true;
}

}  // namespace

std::vector<Member> listedMembers(std::string_view listing) {
  // A member line ends with: SIZE RATIO METHOD CRC STAMP(3 words) NAME,
  // its method written -lh5- and the like. The line of totals has no
  // method; its figures and the archive's time in the place of a name would
  // pass for a member's.
  std::vector<Member> members;
  while (!listing.empty()) {
    size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
    std::vector<std::string_view> w = words(line);
    if (w.size() < 8) continue;
    size_t n = w.size();
    // Only a member has a method (-lh5-, -lh0-): the total line below the
    // members would otherwise pass for one when its size has four digits.
    const std::string_view method = w[n - 6];
    if (method.size() != 5 || method.front() != '-' || method.back() != '-') continue;
    int64_t listedSize = 0, listedCrc = 0;
    if (!numberOf(w[n - 8], 10, 18, listedSize)) continue;
    if (w[n - 5].size() != 4 || !numberOf(w[n - 5], 16, 4, listedCrc)) continue;
    members.push_back({std::string(w.back()), listedSize, static_cast<uint16_t>(listedCrc)});
  }
  return members;
}

bool listedMember(std::string_view listing, std::string_view name, int64_t& size, uint16_t& crc) {
  for (const Member& m : listedMembers(listing)) {
    if (m.name != name) continue;
    size = m.size;
    crc = m.crc;
    return true;
  }
  return false;
}

bool keepsOtherMembers(std::string_view before, std::string_view after, std::string_view name) {
  const std::vector<Member> now = listedMembers(after);
  for (const Member& was : listedMembers(before)) {
    if (was.name == name) continue;
    bool kept = false;
    for (const Member& m : now) kept = kept || (m.name == was.name && m.size == was.size && m.crc == was.crc);
    if (!kept) return false;
  }
  return true;
}

bool listingHolds(std::string_view listing, std::string_view name, int64_t size, uint16_t crc) {
  int64_t listedSize = 0;
  uint16_t listedCrc = 0;
  return listedMember(listing, name, listedSize, listedCrc) && listedSize == size &&
         listedCrc == crc;
}


namespace {

// What packing works with: the archiver, the archive's directory held open
// and locked, the work directory in it where lha works on a copy of the
// archive and of the split file, and the split file, locked.
struct Packing {
  std::string lha;          // the archiver, an absolute path
  std::string archiveName;  // SABLENyy.LZH, in the output directory
  std::string bareName;     // the split file's name, the member's name
  std::string splitPath;
  common::TextWriter split;  // the file at splitPath, locked while it is packed
  FileIdentity log;
  uint32_t owner = 0;  // of the files the run makes (ownerOfNewFiles)
  Directory out;       // the archive's directory
  Directory work;      // a directory of the user's alone in it
  std::string workName;
};

// The listing of `lha v` of the archive's copy; false when lha failed.
bool listCopy(const Packing& p, std::string& listing) {
  ChildResult listed = runChildForOutputIn(p.work, p.lha, {"v", p.archiveName}, listing);
  return listed.dosError == 0 && listed.exitCode == 0;
}

// Reads the first `count` bytes of the user's file.
bool readHead(const std::string& path, uint32_t owner, size_t count, std::string& head) {
  BlockReader file;
  if (!openOwnBlocks(file, path, owner)) return false;
  std::string_view block;
  while (head.size() < count && nextBlock(file, block)) {
    head.append(block.substr(0, count - head.size()));
  }
  const bool read = blocksStatus(file).ok();
  closeBlocks(file);
  return read;
}

// Writes `head` and then the bytes of the open file `in` (closed after) to
// `out`.
Status writeJoined(TextWriter& out, std::string_view head, BlockReader& in) {
  Status status = writeText(out, head);
  std::string_view block;
  while (status && nextBlock(in, block)) status = writeText(out, block);
  if (status) status = blocksStatus(in);
  closeBlocks(in);
  return status;
}

// Puts the lines of the archive's member `bareName`, if it has one, in
// front of the split file, so that packing it loses none of them. A split
// file that already begins with them (a join whose packing did not end) is
// left as it is. `listing` is the copy's `lha v`. The joined file is written
// beside the split file and renamed over it, locked, and the split file's
// lock goes with it. False when the member cannot be read back whole or the
// join cannot be written; the split file is then as it was.
bool joinArchivedMember(Packing& p, const std::string& listing) {
  int64_t memberSize = 0;
  uint16_t memberCrc = 0;
  if (!listedMember(listing, p.bareName, memberSize, memberCrc)) return true;

  std::string printed;
  ChildResult read = runChildForOutputIn(p.work, p.lha, {"pq", p.archiveName, p.bareName}, printed);
  if (read.dosError != 0 || read.exitCode != 0) return false;
  if (static_cast<int64_t>(printed.size()) < memberSize) return false;
  // lha puts a few header lines before the member's bytes.
  std::string member = printed.substr(printed.size() - static_cast<size_t>(memberSize));
  if (lhaCrc(member) != memberCrc) return false;

  std::string head;
  if (!readHead(p.splitPath, p.owner, member.size(), head)) return false;
  if (head == member) return true;

  std::string joined;
  TextWriter out;
  BlockReader in;
  const int64_t size = fileSize(p.splitPath);
  Status status = createUniqueFile(out, directoryOf(p.splitPath) + "." + p.bareName + ".",
                                   p.log.mode, joined);
  if (!status) return false;
  status = giveOwnerAndMode(out, p.log);
  if (status) status = openOwnBlocks(in, p.splitPath, p.owner);
  if (status) status = writeJoined(out, member, in);
  if (status) status = flushTextFile(out);
  if (status && openFileSize(out) == memberSize + size && renameFile(joined, p.splitPath)) {
    (void)closeTextFile(p.split);
    p.split = std::move(out);
    return true;
  }
  (void)closeTextFile(out);
  (void)removeFile(joined);
  return false;
}

// Copies the user's file `from` into the work directory as `name`, with
// the log's permission bits.
bool copyIntoWork(const Packing& p, BlockReader& from, const std::string& name) {
  TextWriter copy;
  Status status = createFileIn(p.work, name, p.log.mode, copy);
  if (status) status = writeJoined(copy, "", from);
  const Status closed = closeTextFile(copy);
  return status && closed;
}

// The copy holds the split file whole under its name, and every other
// member that it held before (`before`) as it was; `size` and `crc`
// receive the split file's.
bool copyHolds(const Packing& p, const std::string& before, int64_t& size, uint16_t& crc) {
  BlockReader split;
  if (!openOwnBlocks(split, p.splitPath, p.owner) || !crcOf(split, size, crc)) return false;
  std::string listing;
  return listCopy(p, listing) && listingHolds(listing, p.bareName, size, crc) &&
         keepsOtherMembers(before, listing, p.bareName);
}

// The archive's copy with the log's permission bits and owner, on the disk.
bool finishCopy(const Packing& p) {
  TextWriter copy;
  // lha made it anew, as the user.
  Status status = openFileIn(p.work, p.archiveName, effectiveUser(), copy);
  if (status) status = giveOwnerAndMode(copy, p.log);
  copy.unsynced = true;  // lha wrote it
  const Status closed = closeTextFile(copy);
  return status && closed;
}

// Packs the split file into the archive, working on copies of both in the
// work directory: the archive is replaced by its copy only once `lha v`
// lists the member with the split file's size and CRC, and the copy and
// the packing's note are on the disk. True once the archive and its
// directory are on the disk too. False when anything fails; the archive is
// then as it was, or, when the failure came after the note, it may hold the
// split file, which the note tells the next run. What the archiver wrote
// while it packed, its progress and its complaints, is collected in `said`
// instead of reaching the screen.
bool packIntoCopy(Packing& p, bool archiveExists, std::string& said) {
  if (!makeUniqueDirectory(p.out, "." + p.archiveName + ".", p.work, p.workName)) return false;
  bool noted = false;
  std::string before;  // the members the archive holds
  BlockReader archive, split;
  // An archive lists its members; a listing without one is none.
  const bool ready = !archiveExists || (openBlocksIn(p.out, p.archiveName, p.owner, archive) &&
                                        copyIntoWork(p, archive, p.archiveName) &&
                                        listCopy(p, before) && !listedMembers(before).empty());
  if (ready && joinArchivedMember(p, before) && openOwnBlocks(split, p.splitPath, p.owner) &&
      copyIntoWork(p, split, p.bareName)) {
    OutputCapture withErrors;
    withErrors.withErrors = true;
    ChildResult run =
        runChildForOutputIn(p.work, p.lha, {"a", p.archiveName, p.bareName}, said, withErrors);
    PackingNote note;
    note.split = p.splitPath;
    if (run.dosError == 0 && run.exitCode == 0 &&
        copyHolds(p, before, note.splitSize, note.splitCrc) && finishCopy(p)) {
      const FileIdentity copy = identityIn(p.work, p.archiveName);
      note.copyDevice = copy.device;
      note.copyInode = copy.inode;
      noted = copy.exists && writePackingNote(p.work, note, p.log.mode);
    }
  }
  const bool packed = noted && renameBetween(p.work, p.archiveName, p.out, p.archiveName) &&
                      syncDirectory(p.out);
  // The copies go with their directory, the .bak that jlha makes among
  // them; once there is a note, only after the split file.
  if (!noted) (void)removeDirectory(p.out, p.workName, p.work);
  return packed;
}

// Deletes the packed split file and then the work directory with the note.
// Gives 0, or the error number when the split file cannot be deleted.
int removePackedSplit(Packing& p) {
  if (Status removed = removeFile(p.splitPath); !removed) return removed.error;
  if (syncDirectory(directoryOf(p.splitPath))) (void)removeDirectory(p.out, p.workName, p.work);
  return 0;
}

// Deletes the split file the note names while it is as the archive holds
// it. True when it is gone, or when lines were added to it since (the next
// packing finds the archive's lines at its head and packs them once).
bool removeSplitIfPacked(const PackingNote& note, uint32_t owner) {
  TextWriter held;
  const Status locked = lockSplitFile(note.split, owner, held);
  if (locked.error == 2) return true;
  BlockReader split;
  int64_t size = 0;
  uint16_t crc = 0;
  bool done = locked && openOwnBlocks(split, note.split, owner) && crcOf(split, size, crc);
  if (done && size == note.splitSize && crc == note.splitCrc) {
    done = removeOwnFile(note.split, owner) && syncDirectory(directoryOf(note.split));
  }
  if (held.fd >= 0) (void)closeTextFile(held);
  return done;
}

// What the archiver wrote, as it wrote it, one line of standard error for
// each of its lines, after the hint that says the packing failed.
void showArchiverOutput(Console& con, std::string_view said) {
  consoleFlush(con);
  while (!said.empty()) {
    const size_t end = said.find('\n');
    std::string_view line = said.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    writeErrorLine(con.program + ": lha: " + std::string(line));
    said.remove_prefix(end == std::string_view::npos ? said.size() : end + 1);
  }
}

// The archive and the split file of the run's month.
Packing packingOf(Divider& d, const std::string& splitPath) {
  d.state.archiveName = makeArchiveName(d.settings.cutOff);
  Packing p;
  p.archiveName = d.state.archiveName;
  p.bareName = splitFileName(d.state.splitName);
  p.splitPath = splitPath;
  p.log = d.state.logId;
  p.owner = d.state.filesOwner;
  return p;
}

}  // namespace

void finishStoppedPacking(Divider& d) {
  Packing p = packingOf(d, "");
  const std::string prefix = "." + p.archiveName + ".";
  if (!openDirectory(p.out, directoryOf(d.settings.outputDir + p.archiveName)) ||
      uniqueDirectories(p.out, prefix).empty()) {
    closeDirectory(p.out);
    return;  // no packing was stopped
  }
  if (lockDirectory(p.out)) {
    for (const std::string& name : uniqueDirectories(p.out, prefix)) {
      Directory work;
      if (!openOwnDirectory(p.out, name, work)) continue;
      PackingNote note;
      FileIdentity copy;
      bool finished = true;
      if (readPackingNote(work, note)) {
        copy.exists = true;
        copy.device = note.copyDevice;
        copy.inode = note.copyInode;
      }
      // The copy took the archive's place: the archive holds the split file.
      if (isSameFile(identityIn(p.out, p.archiveName), copy)) {
        finished = syncDirectory(p.out) && removeSplitIfPacked(note, p.owner);
      }
      if (finished) {
        (void)removeDirectory(p.out, name, work);
      } else {
        closeDirectory(work);
      }
    }
  }
  closeDirectory(p.out);
}

int packSplitFile(Divider& d, const std::string& splitPath) {
  const DividerSettings& s = d.settings;
  Packing p = packingOf(d, splitPath);
  const std::string archive = s.outputDir + p.archiveName;
  // Found once, as an absolute path, before anything runs elsewhere.
  p.lha = findArchiver(environmentValue("PATH"));

  bool packed = false;
  int notRemoved = 0;  // the error number of deleting the packed split file
  std::string archiverSaid;  // shown only when packing fails
  // What lha says on standard error follows our lines.
  consoleFlush(d.console);
  // One divider at a time packs into the archives of a directory, and the
  // split file is held from its join to its deletion.
  if (!p.lha.empty() && openDirectory(p.out, directoryOf(archive)) && lockDirectory(p.out)) {
    const FileIdentity there = identityIn(p.out, p.archiveName);
    if (there.exists && !isOwnRegularFile(there, p.owner)) {
      closeDirectory(p.out);
      return reportUnusable(d, archive);
    }
    // An archive that cannot be looked at is not packed into.
    if (there.error == 0 && lockSplitFile(splitPath, p.owner, p.split)) {
      // The joined files of stopped packings go.
      removeStaleFiles(directoryOf(splitPath) + "." + p.bareName + ".", p.owner);
      packed = packIntoCopy(p, there.exists, archiverSaid);
      // The archive holds the month; a split file that stays would be
      // packed again by hand.
      if (packed) notRemoved = removePackedSplit(p);
    }
    if (p.split.fd >= 0) (void)closeTextFile(p.split);
  }
  closeDirectory(p.out);
  closeDirectory(p.work);

  Console& con = d.console;
  if (packed) {
    consoleWriteLine(con);
    consoleWriteLine(con, " 保存用料金データを圧縮しました。");
    consoleWriteLine(con);
    consoleWriteLine(con, " 保存file : " + displayPath(d.state.splitName));
    consoleWriteLine(con, " 圧縮file : " + displayPath(archive));
    consoleWriteLine(con);
    // Nothing reports this failure but the runtime error.
    if (notRemoved != 0) d.state.runtimeError = notRemoved;
    return notRemoved;
  }
  consoleWriteLine(con);
  consoleWriteLine(con, " × 保存用料金データの圧縮が出来ませんでした ×");
  consoleWriteLine(con);
  consoleWriteLine(con, "LHA.EXE が path の通ったﾃﾞｨﾚｸﾄﾘにあるかどうか確認して");
  consoleWriteLine(con, "下さい。");
  consoleWriteLine(con);
  consoleWriteLine(con, " 保存file : " + displayPath(d.state.splitName));
  consoleWriteLine(con, " 圧縮file : " + displayPath(archive));
  consoleWriteLine(con);
  consoleWriteLine(con, " 保存file は、残っていますので手動で圧縮して下さい。");
  consoleWriteLine(con);
  // The message blames the PATH whatever went wrong.
  consoleHint(con, packFailureHint(measurePackFailure(!p.lha.empty(), archive, splitPath)));
  showArchiverOutput(con, archiverSaid);
  return 0;
}

}  // namespace sab_len
