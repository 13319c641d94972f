// A text file read line by line under the line rule (line_cutter.h),
// through a buffer of its own, whatever its size: fee logs, YRN.CFG and
// the yearly report.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "feelog/line_cutter.h"
#include "platform/files.h"
#include "platform/growing_text.h"
#include "platform/status.h"

namespace feelog {

// Up to twenty logs are open at once, each with a block of its own; 16 KB
// keeps them small and still reads a log in few calls.
constexpr size_t kTextBlockBytes = 16 * 1024;

struct TextFile {
  TextFile() { blocks.blockBytes = kTextBlockBytes; }
  // The file's bytes. A TextFile whose blocks are opened directly (by the
  // PATH search) must be new: its lines start with the first block.
  common::BlockReader blocks;
  LineCutter cut;
  bool ended = false;  // no line left: the end of the file, a 0x1A, or a read error
  std::string line;    // a line that does not stand whole in a block
  uint32_t linesRead = 0;  // lines given since the file was opened or rewound
};

// Opens a regular file for reading from its start, with the errors of
// common::openBlocks (error 2 for no such file or a directory).
common::Status openTextFile(TextFile& file, const std::string& path);
// Opens `path`, or, when no file has exactly that name, a file of its
// directory whose name equals its last part with ASCII letters compared
// case-insensitively; `opened` receives the path actually opened.
common::Status openKnownTextFile(TextFile& file, const std::string& path, std::string& opened);
// Opens a file that grows for its whole lines from byte `from` on, as
// common::openWholeLinesFrom gives them (`read`: the file and the byte the
// lines end at).
common::Status openTextLinesFrom(TextFile& file, const std::string& path, int64_t from,
                                 common::TextLinesRead& read);
bool isOpen(const TextFile& file);
// True when the reading stopped at a 0x1A: nothing after it is text,
// however the file grows.
inline bool textEndedAtMark(const TextFile& file) {
  return file.cut.inTail || file.cut.stop < file.cut.end;
}
void closeTextFile(TextFile& file);
// Goes back to the first line of the open file. False when the file cannot
// go back (a pipe), which then stays where it was.
bool rewindTextFile(TextFile& file);

// The part of textAtEnd that reads the next block.
bool textAtEndOfBlock(TextFile& file);
// True when no line is left: the end of the file, a 0x1A, or a read error
// (which readerStatus then gives).
inline bool textAtEnd(TextFile& file) {
  return file.cut.next >= file.cut.stop && textAtEndOfBlock(file);
}
// How the reading went: the error of a failed read, else kOk.
inline common::Status readerStatus(const TextFile& file) {
  return common::blocksStatus(file.blocks);
}

// The part of readLineView for a line that does not stand whole in the
// block with text after it.
bool readLineAcrossBlocks(TextFile& file, std::string_view& line, size_t limit);

// readLineView of a line that stands whole in the block with text after
// it, as nearly every line does: viewed where it stands, and textAtEnd
// stays false. False, with nothing read and `line` as it was, for any
// other line.
inline bool readLineInBlock(TextFile& file, std::string_view& line,
                            size_t limit = kMaxLineBytes) {
  std::string_view text;
  const char* after = nullptr;
  if (!lineWithTextAfter(file.cut.next, file.cut.stop, text, after)) return false;
  line = text.substr(0, std::min(text.size(), limit));
  file.cut.next = after;
  ++file.linesRead;
  return true;
}

// The next line without its end, cut to `limit` bytes (the rest of it is
// skipped), as a view that stays valid until the next readLineView of the
// file; textAtEnd in between leaves it valid. False when no line was left.
// Each line given counts in linesRead, so the last line read is line
// linesRead of the file.
inline bool readLineView(TextFile& file, std::string_view& line,
                         size_t limit = kMaxLineBytes) {
  if (readLineInBlock(file, line, limit)) return true;
  if (!readLineAcrossBlocks(file, line, limit)) return false;
  ++file.linesRead;
  return true;
}

// The next line without its end, cut to 255 bytes, into `out`, whose
// storage is reused from line to line. False, with `out` empty, when no
// line was left.
bool readTextLine(TextFile& file, std::string& out);
// Like readTextLine, but keeps the whole line however long it is.
std::string readWholeTextLine(TextFile& file);

}  // namespace feelog
