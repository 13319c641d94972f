/*
 * Counts where a division would send the lines of the log and prints the result as a table on the
 * console. dryRun feeds the log block by block to tallyBlock, counts a last line without an end
 * through tallyOpenLine, and only then adds up and prints. The DryRunTally passed along carries
 * what must outlast a block: the line cutter, the metNewer flag and a pointer to the count that
 * the current line belongs to.
 */
#include "divider/dry_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/display.h"
#include "common/path.h"
#include "common/text.h"
#include "divider/checks.h"
#include "divider/journal.h"
#include "divider/split_names.h"
#include "feelog/line_cutter.h"
#include "feelog/line_date.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/output_text.h"

namespace sab_len {

using namespace common;
using feelog::kEndOfFile;
using feelog::LineDate;
using feelog::Piece;

namespace {

void add(LinesAndBytes& to, const LinesAndBytes& more) {
  to.lines += more.lines;
  to.bytes += more.bytes;
}

// The first bytes of a line: where the division would route it, and the
// count it goes to.
void startLine(DryRunTally& t, std::string_view head, bool open) {
  const LineDate date = feelog::lineDate(head);
  // Takes metNewer as the earlier lines left it; routeNextLine then updates it for the lines
  // after. The lines must therefore come in the order of the log.
  const LineGoes byDate = whereLineGoes(date, t.hasCutOff, t.cutOff, t.metNewer);
  const LineGoes goes = routeNextLine(byDate, date, open, t.metNewer);
  if (!date.dated) {
    t.line = goes == LineGoes::Split ? &t.undatedSplit : &t.undatedKept;
  } else if (goes == LineGoes::Split) {
    // Year and month make one key, so February 1993 counts under 199302; monthText takes it apart
    // again.
    t.line = &t.months[date.date.year * 100 + date.date.month];
  } else {
    t.line = &t.kept;
  }
  ++t.line->lines;
  // Only the head's bytes are known yet. tallyBlock adds the rest of the line through t.line,
  // which stays set until the next line starts.
  t.line->bytes += static_cast<int64_t>(head.size());
}

// The bytes are counted whatever they are, since whether the tail stays is known only at its end:
// a single byte other than the mark, in any block, sets tailHasText for good.
void tallyTail(DryRunTally& t, std::string_view bytes) {
  t.tailBytes += static_cast<int64_t>(bytes.size());
  if (bytes.find_first_not_of(kEndOfFile) != std::string_view::npos) t.tailHasText = true;
}

}  // namespace

void tallyBlock(DryRunTally& t, std::string_view block) {
  // The cutter lives in the tally, and so does t.line, so a line that runs over the border of two
  // blocks goes on in the same count.
  feelog::startBlock(t.cut, block);
  Piece piece;
  while (feelog::nextPiece(t.cut, piece)) {
    switch (piece.kind) {
      case Piece::None: break;
      case Piece::Head: startLine(t, piece.bytes, false); break;
      case Piece::More: t.line->bytes += static_cast<int64_t>(piece.bytes.size()); break;
      // The byte counts are thus of the lines as written, and their sum can differ from the log's
      // size in the heading.
      case Piece::End: t.line->bytes += 2; break;  // every line end is written CR LF
      case Piece::Tail: tallyTail(t, piece.bytes); break;
    }
  }
}

// Call it once, after the last block, when no more bytes can bring the line's end. With `open` set
// an undated line counts as staying, and no two bytes are added for an end.
void tallyOpenLine(DryRunTally& t) {
  Piece piece;
  if (feelog::headOfOpenLine(t.cut, piece)) startLine(t, piece.bytes, true);
}

LinesAndBytes splitOff(const DryRunTally& t) {
  LinesAndBytes all = t.undatedSplit;
  for (const auto& month : t.months) add(all, month.second);
  return all;
}

LinesAndBytes staying(const DryRunTally& t) {
  LinesAndBytes all = t.kept;
  add(all, t.undatedKept);
  // The tail adds bytes but no lines, and nothing at all when it holds only end marks.
  if (t.tailHasText) all.bytes += t.tailBytes;
  return all;
}

namespace {

// One row of the table: a label, the lines (none for the tail), the bytes
// and where they go.
struct Row {
  std::string label;
  // Below zero means no number: count() turns it into an empty cell.
  int64_t lines = -1;
  int64_t bytes = 0;
  std::string goesTo;
};

std::string dateText(const Date& date) {
  return rightFitWith(decimalText(date.year), '0', 4) + "-" +
         rightFitWith(decimalText(date.month), '0', 2) + "-" +
         rightFitWith(decimalText(date.day), '0', 2);
}

std::string monthText(int yearMonth) {
  return rightFitWith(decimalText(yearMonth / 100), '0', 4) + "-" +
         rightFitWith(decimalText(yearMonth % 100), '0', 2);
}

std::string count(int64_t n) { return n < 0 ? std::string() : std::to_string(n); }

// The rows, a blank line, then the summary rows, their columns aligned:
// labels to the left, numbers to the right.
void writeTable(Console& con, const std::vector<Row>& rows, const std::vector<Row>& sums) {
  // The widths start at 5 to fit the headings "Lines" and "Bytes". Rows and sums are measured
  // together, so both parts share their columns.
  size_t labelWidth = 0, linesWidth = 5, bytesWidth = 5;
  for (const std::vector<Row>* part : {&rows, &sums}) {
    for (const Row& row : *part) {
      labelWidth = std::max(labelWidth, row.label.size());
      linesWidth = std::max(linesWidth, count(row.lines).size());
      bytesWidth = std::max(bytesWidth, count(row.bytes).size());
    }
  }
  const auto line = [&](const std::string& label, const std::string& lines,
                        const std::string& bytes, const std::string& goesTo) {
    std::string text = "  " + leftFit(label, labelWidth) + "  " + rightFit(lines, linesWidth) +
                       "  " + rightFit(bytes, bytesWidth);
    if (!goesTo.empty()) text += "  " + goesTo;
    consoleWriteLine(con, text);
  };
  line("", "Lines", "Bytes", "Go to");
  for (const Row& row : rows) line(row.label, count(row.lines), count(row.bytes), row.goesTo);
  consoleWriteLine(con);
  for (const Row& row : sums) line(row.label, count(row.lines), count(row.bytes), row.goesTo);
}

void writeHeading(Console& con, std::string_view label, std::string_view text) {
  consoleWriteLine(con, leftFit(label, 12) + std::string(text));
}

void writeDryRun(Divider& d, const DryRunTally& t, int64_t logBytes) {
  const DividerSettings& s = d.settings;
  Console& con = d.console;
  const LinesAndBytes split = splitOff(t);
  const LinesAndBytes kept = staying(t);
  const std::string splitPath = splitPathOf(d);
  const std::string splitShown = displayPath(splitPath);
  const std::string logShown = displayPath(s.inputLog);
  const std::string splitTo = s.dropSplit ? std::string("dropped (-E)") : splitShown;
  const std::string stays = "stay in the log";

  consoleWriteLine(con, "sab_len --dry-run: where a division would put the lines; nothing is touched");
  consoleWriteLine(con);
  writeHeading(con, "Log", logShown + ": " + std::to_string(split.lines + kept.lines) +
                               " lines, " + std::to_string(logBytes) + " bytes");
  writeHeading(con, "Cut-off", t.hasCutOff ? dateText(t.cutOff) + ": the lines dated before it go"
                                           : std::string("none: every line stays"));
  if (split.lines == 0) {
    writeHeading(con, "Split file", "none: nothing is split off");
  } else if (s.dropSplit) {
    writeHeading(con, "Split file", "none (-E): the lines split off are dropped");
  } else {
    // A size below zero is taken to mean that there is no split file yet.
    const int64_t before = fileSize(splitPath);
    writeHeading(con, "Split file",
                 splitShown + (before < 0 ? std::string(": a new file")
                                          : ": holds " + std::to_string(before) +
                                                " bytes; the lines go after them"));
  }
  if (s.packSplit && !s.dropSplit) {
    const std::string archive = displayPath(s.outputDir + makeArchiveName(s.cutOff));
    // A split file that already holds something is packed even if this log would add no line to
    // it.
    const bool packs = split.lines > 0 || fileSize(splitPath) > 0;
    writeHeading(con, "Archive", packs ? archive + ": the split file is packed into it with lha"
                                       : std::string("none: nothing to pack"));
  }
  const std::string journal = journalPathOf(d.state.logPath);
  // Only the journal's presence is looked at, so the table shows the log as it stands before a
  // real run acts on it.
  if (identityOfName(journal).exists) {
    writeHeading(con, "Journal",
                 displayPath(nameOf(journal)) + ": left by a stopped run; a real run acts on it first");
  }
  consoleWriteLine(con);

  std::vector<Row> rows;
  for (const auto& [yearMonth, month] : t.months) {
    rows.push_back({monthText(yearMonth), month.lines, month.bytes, splitTo});
  }
  if (t.undatedSplit.lines > 0) {
    rows.push_back({"no date", t.undatedSplit.lines, t.undatedSplit.bytes, splitTo});
  }
  // Shown even at zero, unlike the undated rows, which appear only when they have lines.
  rows.push_back({t.hasCutOff ? "from the cut-off" : "dated", t.kept.lines, t.kept.bytes, stays});
  if (t.undatedKept.lines > 0) {
    rows.push_back({"no date", t.undatedKept.lines, t.undatedKept.bytes, stays});
  }
  // A tail of five end marks shows 5 bytes here as dropped, while the "Stay" sum leaves them out.
  if (t.tailBytes > 0) {
    rows.push_back({"after 0x1A", -1, t.tailBytes,
                    t.tailHasText ? stays : std::string("dropped: only end marks")});
  }
  std::vector<Row> sums;
  if (t.hasCutOff) {
    if (s.dropSplit) {
      sums.push_back({"Dropped", split.lines, split.bytes, ""});
    } else {
      sums.push_back({"Split off", split.lines, split.bytes, splitShown});
    }
  }
  sums.push_back({"Stay", kept.lines, kept.bytes, logShown});
  writeTable(con, rows, sums);
}

}  // namespace

int dryRun(Divider& d) {
  DividerState& st = d.state;
  // Comes first because it also sets the split name, before the split file's path is asked for.
  if (int code = checkOutputs(d)) return code;
  DryRunTally t;
  t.hasCutOff = st.hasCutOff;
  t.cutOff = st.cutOff;
  std::string_view block;
  while (nextBlock(st.log, block)) tallyBlock(t, block);
  // Status and size are taken before the log is closed. A failed read ends the run ahead of the
  // table, so counts of half a log are not printed.
  const Status read = blocksStatus(st.log);
  const int64_t logBytes = st.log.consumed;
  closeBlocks(st.log);
  if (!read) return reportReadFailure(d, d.settings.inputLog, read);
  tallyOpenLine(t);
  // A real run would stop at making the split file in a directory that is
  // not there, with that report.
  if (!d.settings.dropSplit && splitOff(t).lines > 0) {
    const std::string split = splitPathOf(d);
    const std::string dir = directoryOf(split);
    // Checked only when a line would go to the split file; a path without a directory part has
    // nothing to check.
    if (!dir.empty() && !isDirectory(dir)) return reportCreateFailure(d, split, {2});
  }
  writeDryRun(d, t, logBytes);
  return 0;
}

}  // namespace sab_len
