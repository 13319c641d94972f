#include "divider/divide.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/path.h"
#include "common/text.h"
#include "divider/checks.h"
#include "divider/journal.h"
#include "feelog/line_cutter.h"
#include "divider/reports.h"
#include "divider/split_file.h"
#include "divider/split_names.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/own_files.h"

namespace sab_len {

using namespace common;
using feelog::LineCutter;
using feelog::LineDate;
using feelog::Piece;

LineGoes whereLineGoes(const LineDate& date, bool hasCutOff, const Date& cutOff,
                       bool metNewer) {
  if (!hasCutOff) return LineGoes::Log;
  if (!date.dated) return metNewer ? LineGoes::Log : LineGoes::Split;
  return date.date < cutOff ? LineGoes::Split : LineGoes::Log;
}

LineGoes routeNextLine(LineGoes byDate, const LineDate& date, bool open, bool& metNewer) {
  const LineGoes goes = open && !date.dated ? LineGoes::Log : byDate;
  if (goes == LineGoes::Log && date.dated) metNewer = true;
  return goes;
}

std::string splitPathOf(const Divider& d) {
  const std::string& dir = d.settings.packSplit ? d.state.tempDir : d.settings.outputDir;
  return dir + splitFileName(d.state.splitName);
}

namespace {

using Goes = Division::Goes;

int writeTo(Divider& d, Division& div, Goes goes, std::string_view bytes) {
  switch (goes) {
    case Goes::Kept: return writeOutput(d, div.kept, bytes, div.keptDir, div.keptPath);
    case Goes::Split: return writeOutput(d, div.split.writer, bytes, div.split.dir, div.split.path);
    case Goes::Nowhere: return 0;
  }
  return 0;
}

int write(Divider& d, Division& div, std::string_view bytes) {
  return writeTo(d, div, div.goes, bytes);
}

// A date as one number that orders as the dates do.
constexpr uint32_t dateKey(const Date& date) {
  return static_cast<uint32_t>(date.year) << 16 | static_cast<uint32_t>(date.month) << 8 | date.day;
}

// The file of the lines that go where `goes` says.
Goes fileOf(const Divider& d, LineGoes goes) {
  if (goes == LineGoes::Log) return Goes::Kept;
  return d.settings.dropSplit ? Goes::Nowhere : Goes::Split;
}

// Where the line that begins with `head` goes: as routeNextLine sends it by
// its date, the lines taken in their order (`metNewer`). A line whose end
// has not come (`open`) may be a call still being written: unless its date
// says it is old, it stays where its rest will come. Once the log has been
// replaced, what is read of the old one stays.
Goes fileOfLine(const Divider& d, const Division& div, std::string_view head, bool open,
                bool& metNewer) {
  const DividerState& st = d.state;
  const LineDate date = feelog::lineDate(head);
  const LineGoes byDate = whereLineGoes(date, st.hasCutOff, st.cutOff, metNewer);
  return fileOf(d, div.replaced ? LineGoes::Log : routeNextLine(byDate, date, open, metNewer));
}

// How the whole lines of a block are routed, read once for the block: a
// line of a format dated before `oldBefore` (0 when none is old: no
// cut-off, or the log replaced) goes to `oldGoes`, any other stays and
// sets metNewer, as fileOfLine routes them.
struct WholeLineRouting {
  uint32_t oldBefore = 0;
  Goes oldGoes = Goes::Split;
};

WholeLineRouting wholeLineRoutingOf(const Divider& d, const Division& div) {
  const bool byDate = d.state.hasCutOff && !div.replaced;
  return {byDate ? dateKey(d.state.cutOff) : 0, fileOf(d, LineGoes::Split)};
}

// The split file, opened for the first line that goes there.
int openSplitFileForLines(Divider& d, Division& div) {
  if (int code = openSplitFile(d, div.split)) return code;
  d.state.wroteSplit = true;
  return 0;
}

// The lines from here on go to `goes` (div.goes); the first line for the
// split file opens it.
inline int enterFile(Divider& d, Division& div, Goes goes) {
  div.goes = goes;
  return goes == Goes::Split && !div.split.open ? openSplitFileForLines(d, div) : 0;
}

// Where the line that begins with `head` goes (div.goes).
int routeLine(Divider& d, Division& div, std::string_view head, bool open = false) {
  return enterFile(d, div, fileOfLine(d, div, head, open, div.metNewer));
}

int startLine(Divider& d, Division& div, std::string_view head) {
  if (int code = routeLine(d, div, head)) return code;
  return write(d, div, head);
}

// Short runs of whole lines for one file are gathered until they are this
// many bytes, and then written in one piece, so that lines that alternate
// between the files cost a copy each, not a write each. A piece of this
// size goes to the file as it is (writeText), not through its buffer. A
// run shorter than this joins less than this, so that twice as much holds
// everything gathered.
constexpr size_t kGatheredBytes = 256 * 1024;
constexpr size_t kGatheredRoom = 2 * kGatheredBytes;

using Gathered = Division::Gathered;

Gathered& gatheredFor(Division& div, Goes goes) {
  return div.gathered[goes == Goes::Split ? 1 : 0];
}

// The room to gather in, made for the first whole lines.
void makeGatheredRoom(Division& div) {
  for (Gathered& g : div.gathered) {
    if (!g.bytes) g.bytes = std::make_unique_for_overwrite<char[]>(kGatheredRoom);
  }
}

// The bytes join what is gathered, which has room for them.
inline void gather(Gathered& g, std::string_view bytes) {
  std::memcpy(g.bytes.get() + g.size, bytes.data(), bytes.size());
  g.size += bytes.size();
}

// What is gathered for the file is written to it.
int writeGathered(Divider& d, Division& div, Goes goes) {
  Gathered& gathered = gatheredFor(div, goes);
  if (gathered.size == 0) return 0;
  const int code = writeTo(d, div, goes, std::string_view(gathered.bytes.get(), gathered.size));
  gathered.size = 0;
  return code;
}

// A run of whole lines for the file that is not gathered: written after
// what was gathered before it.
int writeWholeRun(Divider& d, Division& div, Goes goes, std::string_view run) {
  if (int code = writeGathered(d, div, goes)) return code;
  return writeTo(d, div, goes, run);
}

// A run of whole lines for the file: a short one is gathered, a long one
// written after what was gathered before it. An empty run with nothing
// gathered is written as it is: the file then counts as written since its
// last sync, as for any run.
int writeLongRun(Divider& d, Division& div, Goes goes, std::string_view run) {
  if (goes == Goes::Nowhere) return 0;
  Gathered& gathered = gatheredFor(div, goes);
  if (run.size() >= kGatheredBytes || (run.empty() && gathered.size == 0)) {
    return writeWholeRun(d, div, goes, run);
  }
  gather(gathered, run);
  return gathered.size < kGatheredBytes ? 0 : writeGathered(d, div, goes);
}

// The same, with the common case here: a short run that joins what is
// gathered for its file without filling it.
inline int writeRun(Divider& d, Division& div, Goes goes, std::string_view run) {
  if (goes != Goes::Nowhere && !run.empty()) {
    Gathered& gathered = gatheredFor(div, goes);
    if (gathered.size + run.size() < kGatheredBytes) {
      gather(gathered, run);
      return 0;
    }
  }
  return writeLongRun(d, div, goes, run);
}

// A run whose last line ended in a CR or an LF alone, without that end:
// written with CR LF, the end every line gets.
inline int writeRunEndedAlone(Divider& d, Division& div, Goes goes, std::string_view run) {
  if (goes != Goes::Nowhere) {
    Gathered& gathered = gatheredFor(div, goes);
    if (gathered.size + run.size() + 2 < kGatheredBytes) {
      gather(gathered, run);
      gather(gathered, "\r\n");
      return 0;
    }
  }
  if (int code = writeLongRun(d, div, goes, run)) return code;
  return writeLongRun(d, div, goes, "\r\n");
}

// The format and the date of a line stand in its first 255 bytes, the
// part of a line that counts: a longer line need not be cut for them.
static_assert(std::all_of(feelog::kRecognitions.begin(), feelog::kRecognitions.end(),
                          [](const feelog::Recognition& r) {
                            return r.reach <= feelog::kMaxLineBytes &&
                                   r.dateReach <= feelog::kMaxLineBytes;
                          }));

// Where the old lines of a block go, and the runs gathered for the two
// files, by whether their lines are old: gathered[0] for the kept lines,
// gathered[1] for the old ones (null when they go nowhere); takes[1] says
// whether the old lines' file takes lines (the split file is open, or they
// go nowhere), takes[0] is true.
struct RunFiles {
  uint32_t oldBefore = 0;
  Gathered* gathered[2] = {};
  bool takes[2] = {true, false};
};

// The whole lines of the block from `next` on, each of a format and ended
// by CR LF, as nearly every line is, in runs that go to one file each: the
// old lines (dated before `files.oldBefore`) or the others, as `old` says
// of the run that begins at `runStart`. A run that turns to the other file
// joins what is gathered for its own while that has room for it and the
// other file takes lines; `keptTaken` is set when a kept line is taken.
// Moves `next` past the lines taken, to the first line that is not such a
// line, or to a turn not taken here (true then; its line's end is in `ends`,
// the line ends ahead, kept from line to line).
inline bool gatherRuns(const char*& nextLine, const char*& runStart, bool& runOld, bool& keptTaken,
                       const char* stop, feelog::LineEndsAhead& ends, const RunFiles& files) {
  const char* next = nextLine;
  const char* start = runStart;
  bool old = runOld;
  bool turned = false;
  feelog::LineEndsAhead e = ends;
  bool turns = false;
  Date date;
  while (next < stop) {
    if (e.cr < next) e.cr = feelog::firstIn(next, stop, '\r');
    if (e.lf < next) e.lf = feelog::firstIn(next, stop, '\n');
    if (e.lf == stop || e.cr + 1 != e.lf) break;  // no CR LF ends the line
    if (feelog::formatAndDateOf(std::string_view(next, static_cast<size_t>(e.cr - next)), date) == 0) {
      break;
    }
    const bool lineOld = dateKey(date) < files.oldBefore;
    if (lineOld != old) {
      // Every turn takes a kept line, the one it turns at or those before.
      const size_t n = static_cast<size_t>(next - start);
      Gathered* const g = files.gathered[old];
      const bool fits = g == nullptr || g->size + n < kGatheredBytes;
      if (n == 0 || !fits || !files.takes[lineOld]) {
        turns = true;
        break;
      }
      if (g) gather(*g, std::string_view(start, n));
      start = next;
      old = lineOld;
      turned = true;
    }
    next = e.lf + 1;
  }
  // Without a turn, the lines taken are of the run they began.
  keptTaken = keptTaken || turned || (!old && next != nextLine);
  nextLine = next;
  runStart = start;
  runOld = old;
  ends = e;
  return turns;
}

// The lines at the front of the block that it holds whole, while the
// cutter stands at the start of a line: each is routed by its date, and
// lines that go to one place are written together, as they stand where they
// end in CR LF (the end every line gets). Stops at a line that runs past
// the block, a CR that ends it (an LF may begin the next), and a 0x1A,
// which the cutter then takes. Everything gathered is written before it
// returns, unless a step failed.
int carryWholeLines(Divider& d, Division& div) {
  LineCutter& cut = div.cut;
  const char* next = cut.next;
  const char* const stop = cut.stop;
  const char* const end = cut.end;
  const char* runStart = next;
  Goes runGoes = div.goes;
  const WholeLineRouting routing = wholeLineRoutingOf(d, div);
  bool metNewer = div.metNewer;
  feelog::LineEndsAhead ends = feelog::lineEndsFrom(next, stop);
  makeGatheredRoom(div);
  RunFiles files;
  files.oldBefore = routing.oldBefore;
  files.gathered[0] = &gatheredFor(div, Goes::Kept);
  files.gathered[1] = routing.oldGoes == Goes::Nowhere ? nullptr : &gatheredFor(div, Goes::Split);
  std::string_view line;
  const char* after = nullptr;
  int code = 0;
  for (;;) {
    // The runs of lines of a format, as nearly all lines are: a kept line
    // of a format sets metNewer.
    files.takes[1] = routing.oldGoes == Goes::Nowhere || div.split.open;
    bool old = runGoes != Goes::Kept;
    const bool turns = gatherRuns(next, runStart, old, metNewer, stop, ends, files);
    runGoes = old ? routing.oldGoes : Goes::Kept;
    div.goes = runGoes;
    if (turns) {
      // A turn the scan leaves: the file turned to is opened, or the run is
      // long or empty.
      if (old) metNewer = true;
      const Goes goes = old ? Goes::Kept : routing.oldGoes;
      if ((code = enterFile(d, div, goes))) break;
      code = writeRun(d, div, runGoes, std::string_view(runStart, static_cast<size_t>(next - runStart)));
      if (code) break;
      runStart = next;
      runGoes = goes;
      next = ends.lf + 1;
      continue;
    }
    // Any other line.
    if (!feelog::nextWholeLine(next, stop, end, ends, line, after)) break;
    const Goes goes = fileOfLine(d, div, line, false, metNewer);
    if (goes != runGoes) {
      if ((code = enterFile(d, div, goes))) break;
      code = writeRun(d, div, runGoes, std::string_view(runStart, static_cast<size_t>(next - runStart)));
      if (code) break;
      runStart = next;
      runGoes = goes;
    }
    const char* const lineEnd = line.data() + line.size();
    next = after;
    if (after - lineEnd == 2) continue;  // CR LF
    // An LF alone or a CR alone ends the line: it is written with CR LF.
    code = writeRunEndedAlone(d, div, runGoes, std::string_view(runStart, static_cast<size_t>(lineEnd - runStart)));
    if (code) break;
    runStart = next;
  }
  div.metNewer = metNewer;
  if (!code) code = writeRun(d, div, runGoes, std::string_view(runStart, static_cast<size_t>(next - runStart)));
  if (!code) code = writeGathered(d, div, Goes::Kept);
  if (!code) code = writeGathered(d, div, Goes::Split);
  cut.next = next;
  return code;
}

int keepTail(Divider& d, Division& div, std::string_view bytes) {
  div.goes = Goes::Kept;
  if (!div.tailHasText) {
    size_t marks = bytes.find_first_not_of('\x1A');
    if (marks == std::string_view::npos) {
      div.heldMarks += static_cast<int64_t>(bytes.size());
      return 0;
    }
    div.tailHasText = true;
    div.heldMarks += static_cast<int64_t>(marks);
    const std::string block(64 * 1024, '\x1A');
    for (int64_t left = div.heldMarks; left > 0; left -= static_cast<int64_t>(block.size())) {
      const size_t n = left < static_cast<int64_t>(block.size()) ? static_cast<size_t>(left)
                                                                  : block.size();
      if (int code = write(d, div, std::string_view(block).substr(0, n))) return code;
    }
    bytes.remove_prefix(marks);
  }
  return write(d, div, bytes);
}

int carry(Divider& d, Division& div, const Piece& piece) {
  switch (piece.kind) {
    case Piece::None: return 0;
    case Piece::Head: return startLine(d, div, piece.bytes);
    case Piece::More: return write(d, div, piece.bytes);
    case Piece::End: return write(d, div, "\r\n");
    case Piece::Tail: return keepTail(d, div, piece.bytes);
  }
  return 0;
}

// The first bytes of a last line whose end has not come are written where
// the line goes, and the line stays open.
int carryOpenLine(Divider& d, Division& div) {
  Piece piece;
  if (!feelog::headOfOpenLine(div.cut, piece)) return 0;
  if (int code = routeLine(d, div, piece.bytes, true)) return code;
  return write(d, div, piece.bytes);
}

// Carries what the log holds from where its reading stands, until it stands
// still; a last line whose end has not come stays open.
int carryUntilStill(Divider& d, Division& div) {
  BlockReader& log = d.state.log;
  do {
    std::string_view block;
    while (nextBlock(log, block)) {
      feelog::startBlock(div.cut, block);
      for (;;) {
        if (feelog::atLineStart(div.cut)) {
          if (int code = carryWholeLines(d, div)) return code;
        }
        Piece piece;
        if (!feelog::nextPiece(div.cut, piece)) break;
        if (int code = carry(d, div, piece)) return code;
      }
    }
    if (Status read = blocksStatus(log); !read) {
      return reportReadFailure(d, d.settings.inputLog, read);
    }
  } while (openFileSize(log) > log.consumed);
  return carryOpenLine(d, div);
}

// Everything written so far on the disk.
int flushBoth(Divider& d, Division& div) {
  if (div.split.open) {
    if (int code = flushOutputFile(d, div.split.writer, div.split.dir, div.split.path)) return code;
  }
  return flushOutputFile(d, div.kept, div.keptDir, div.keptPath);
}

// The failure of a step before the log was replaced: the split file goes
// back to what it was and the kept lines' file goes, the log was never
// touched. The journal goes with them, unless the split file could not be
// put back; the next run then does it.
int failed(Divider& d, Division& div, int code) {
  if (undoSplitFile(d, div.split) && div.journalWritten) {
    (void)removeFile(journalPathOf(d.state.logPath));
  }
  (void)closeTextFile(div.kept);
  (void)removeFile(div.keptPath);
  return code;
}

// What the journal says of the division, once everything is on the disk.
Journal journalOf(const Divider& d, Division& div) {
  const FileIdentity log = identityOfOpen(d.state.log);
  Journal j;
  j.logDevice = log.device;
  j.logInode = log.inode;
  j.logSize = log.size;
  j.logChangeSeconds = log.changeSeconds;
  j.logChangeNanoseconds = log.changeNanoseconds;
  j.keptName = nameOf(div.keptPath);
  j.keptInode = div.keptId.inode;
  j.split = absolutePath(div.split.path);
  j.splitDevice = div.split.newId.device;
  j.splitNewName = nameOf(div.split.newPath);
  j.splitNewInode = div.split.newId.inode;
  const FileIdentity written = identityOfOpen(div.split.writer);
  j.splitWrittenSeconds = written.modifySeconds;
  j.splitWrittenNanoseconds = written.modifyNanoseconds;
  j.splitBefore = div.split.before;
  j.splitAfter = openFileSize(div.split.writer);
  return j;
}

// The split file and then the log take their new files' places, the
// journal on the disk before. On failure the log is as it was, the split
// file goes back, and the file of the kept lines stays with the report
// naming it.
int replaceBoth(Divider& d, Division& div) {
  const std::string& log = d.state.logPath;
  if (div.split.open) {
    if (Status written = writeJournal(log, journalOf(d, div), d.state.logId); !written) {
      return failed(d, div, reportCreateFailure(d, journalPathOf(log), written));
    }
    div.journalWritten = true;
    if (int code = replaceSplitFile(d, div.split)) return failed(d, div, code);
  }
  Status renamed = renameFile(div.keptPath, log);
  // A rename that reports a failure may still have been done.
  if (!renamed && !isSameFile(identityOf(log), div.keptId)) {
    if (undoSplitFile(d, div.split) && div.journalWritten) (void)removeFile(journalPathOf(log));
    (void)closeTextFile(div.kept);
    reportNotReplaced(d.console, d.settings.inputLog, div.keptPath, renamed.error);
    return renamed.error;
  }
  div.replaced = true;
  // The rest of a line begun in the split file stays in the log too.
  if (div.goes == Goes::Split) div.goes = Goes::Kept;
  (void)syncDirectory(directoryOf(log));
  return 0;
}

bool isTheLog(const Divider& d, const std::string& path) {
  return isSameFile(identityOf(path), d.state.logId);
}

// Stops at an output that would be the log itself, or at a name in the
// way of one that is no regular file of the user's.
int checkOutputPaths(Divider& d, const std::string& splitPath, const std::string& archive) {
  for (const std::string& out : {splitPath, archive}) {
    if (out.empty()) continue;
    if (isTheLog(d, out)) {
      reportOutputIsLog(d.console, d.settings.inputLog, out);
      return 1;
    }
    if (Status usable = pathStatus(out); !usable) return reportCreateFailure(d, out, usable);
    const FileIdentity there = identityOfName(out);
    if (there.exists && !isOwnRegularFile(there, d.state.filesOwner)) {
      return reportUnusable(d, out);
    }
  }
  return 0;
}

}  // namespace

int checkOutputs(Divider& d) {
  const DividerSettings& s = d.settings;
  d.state.splitName = makeSplitName(s.inputLog, s.cutOff);
  const bool keepSplit = !s.dropSplit;
  const bool pack = keepSplit && s.packSplit;
  return checkOutputPaths(d, keepSplit ? splitPathOf(d) : std::string(),
                          pack ? s.outputDir + makeArchiveName(s.cutOff) : std::string());
}

int divideLog(Divider& d, Division& div) {
  DividerState& st = d.state;
  if (int code = checkOutputs(d)) return code;
  div.split.path = splitPathOf(d);
  div.split.dir = directoryOf(div.split.path);

  // The kept lines go to a new file of a name no file had, beside the log,
  // so that it replaces the log in one rename on one file system. It is
  // locked before it takes the log's place, so that the lock of the run
  // goes with it. Such files of stopped runs go first.
  div.keptDir = directoryOf(st.logPath);
  const std::string prefix = div.keptDir + "." + nameOf(st.logPath) + ".";
  removeStaleFiles(prefix, st.filesOwner);
  Status status = createUniqueFile(div.kept, prefix, st.logId.mode, div.keptPath);
  if (!status) return reportCreateFailure(d, div.keptPath, status);
  div.keptId = identityOfOpen(div.kept);
  if (status = giveOwnerAndMode(div.kept, st.logId); !status) {
    return failed(d, div, reportCreateFailure(d, div.keptPath, status));
  }

  // Lines the terminal program appends meanwhile are carried too: the log is
  // read until it stands still, also after the lines are on the disk.
  do {
    if (int code = carryUntilStill(d, div)) return failed(d, div, code);
    if (int code = flushBoth(d, div)) return failed(d, div, code);
  } while (openFileSize(st.log) > st.log.consumed);

  if (int code = replaceBoth(d, div)) return code;

  // What reached the replaced file between its last look and the rename.
  int code = carryUntilStill(d, div);
  if (!code) code = flushOutputFile(d, div.kept, div.keptDir, div.keptPath);
  if (div.split.open && !code) code = finishOutputFile(d, div.split.writer, div.split.dir, div.split.path);
  if (code) return code;  // the journal stays: the next run finishes
  closeSplitFile(div.split);
  return div.journalWritten ? removeJournal(d) : 0;
}

int finishDivision(Divider& d, Division& div) {
  if (int code = carryUntilStill(d, div)) return code;
  return finishOutputFile(d, div.kept, div.keptDir, div.keptPath);
}

}  // namespace sab_len
