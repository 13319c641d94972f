// Splitting the log at the cut-off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "divider/divider.h"
#include "feelog/line_cutter.h"
#include "feelog/line_date.h"
#include "divider/split_file.h"
#include "platform/file_identity.h"
#include "platform/files.h"

namespace sab_len {

enum class LineGoes { Split, Log };

// Where a line goes: a line dated before the cut-off to the split part
// wherever it stands; an undated one to the split part while no line on or
// after the cut-off has been met (`metNewer`), else it stays; every other
// line stays. Without a cut-off every line stays.
LineGoes whereLineGoes(const feelog::LineDate& date, bool hasCutOff,
                       const common::Date& cutOff, bool metNewer);

// Where the next line of the log goes, the lines taken in their order:
// where its date sends it (`byDate`, of whereLineGoes), except that an
// undated line whose end has not come (`open`) stays, where the rest of it
// will come. A dated line that stays sets `metNewer`.
LineGoes routeNextLine(LineGoes byDate, const feelog::LineDate& date, bool open,
                       bool& metNewer);

// Sets the split name, then stops at an output (the split file unless -E,
// the archive with -A) that would be the log itself, or whose name holds
// something that is no regular file of the run's files' owner. Gives 0 or
// the exit code of the report written.
int checkOutputs(Divider& d);

// One division: where the lines go and how far it has come.
struct Division {
  enum class Goes { Kept, Split, Nowhere };
  std::string keptPath;  // the new file of the kept lines, beside the log
  std::string keptDir;   // shown in the reports of its writes
  common::TextWriter kept;
  common::FileIdentity keptId;
  SplitFile split;
  feelog::LineCutter cut;
  Goes goes = Goes::Kept;  // where the line being cut goes
  // Short runs of whole lines gathered for the kept lines' file and for the
  // split file, while the lines of a block alternate between the two; each
  // is written out before anything else is written to its file.
  struct Gathered {
    std::unique_ptr<char[]> bytes;  // made for the first whole lines
    size_t size = 0;
  };
  Gathered gathered[2];
  bool metNewer = false;
  // 0x1A bytes at the start of the tail, held back: DOS padding unless
  // something else follows them.
  int64_t heldMarks = 0;
  bool tailHasText = false;
  bool journalWritten = false;
  bool replaced = false;  // the kept lines have taken the log's place
};

// One scan of the log writes the split-off lines to the split file (made
// only when a line goes there; none with -E) and the kept lines to a new
// file beside the log. Lines that are appended to the log meanwhile are
// carried too: the log is read until it stands still. Bytes from a DOS
// end-of-file mark on stay in the log as they are, after the kept lines
// (unless they are only such marks). A last line whose end has not come
// stays open: no line end is added to it, so that the rest of it, should a
// terminal program be writing it, joins it. Only when both files are on
// the disk do the split file and then the log take their new files, each
// renamed over it; the journal makes the two one step for a later run when
// this one is stopped. Any failure leaves the log as it was and the split
// file as before the run. Stops before writing anything when an output
// file would be the log itself or a name in the way is no regular file of
// the run's files' owner. The new log stays open (see finishDivision).
// Gives 0 or the exit code of the report written.
int divideLog(Divider& d, Division& div);

// Carries into the new log what was appended to the file it replaced since
// the last look (a terminal program that keeps its log open writes there),
// all of it kept, and closes the new log. Gives 0 or the exit code of the
// report written.
int finishDivision(Divider& d, Division& div);

// The split file's path: in tempDir with -A, else in the output directory.
std::string splitPathOf(const Divider& d);

}  // namespace sab_len
