// The line rule of the DOS text files both programs read (fee logs,
// YRN.CFG, the yearly report): a line ends at CR LF, LF or CR; a byte 0x1A
// ends the text of the file; a line is read up to 255 bytes. The cutter
// takes a file's bytes block by block as they are read and cuts them into
// lines: whole lines where a block holds them, else pieces, so that a line
// of any length passes through in bounded memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace feelog {

constexpr size_t kMaxLineBytes = 255;
constexpr char kEndOfFile = 0x1A;

struct LineCutter {
  // The block being cut: its next byte, the end of its text (its first
  // 0x1A, or its end) and its end.
  const char* next = nullptr;
  const char* stop = nullptr;
  const char* end = nullptr;
  std::string head;        // the first bytes of the line being cut in pieces
  bool headGiven = false;  // its Head piece has been given
  bool afterCr = false;    // a CR ended the last block: an LF that begins the next is its end too
  bool inTail = false;     // a 0x1A was met: every byte from it on is the tail
};

// The cutter goes on with the next block of the file, which stays where it
// is until the cutter has used it.
void startBlock(LineCutter& cut, std::string_view block);

// True when the block has been used to its end.
inline bool blockUsed(const LineCutter& cut) { return cut.next == cut.end; }

// True between two lines, before the text's end.
inline bool atLineStart(const LineCutter& cut) {
  return cut.head.empty() && !cut.headGiven && !cut.inTail;
}

// The first `byte` from `from` on, or `stop`.
inline const char* firstIn(const char* from, const char* stop, char byte) {
  const void* found = std::memchr(from, byte, static_cast<size_t>(stop - from));
  return found ? static_cast<const char*>(found) : stop;
}

// The first CR or LF from `from` on, or `stop`.
inline const char* lineEndIn(const char* from, const char* stop) {
  return firstIn(from, firstIn(from, stop, '\n'), '\r');
}

// The byte after the line end at `lineEnd` (CR LF, LF or CR) of a block
// that ends at `end`; false for a CR that ends the block: an LF may begin
// the next.
inline bool afterLineEnd(const char* lineEnd, const char* end, const char*& after) {
  if (*lineEnd == '\r') {
    if (lineEnd + 1 == end) return false;
    after = lineEnd + (lineEnd[1] == '\n' ? 2 : 1);
  } else {
    after = lineEnd + 1;
  }
  return true;
}

// The line that begins at `from` when a block holds it whole, the block's
// text ending at `stop` and the block at `end`: its text, without its end,
// and the byte after its end (CR LF, LF or CR). False when its end is not in
// the text, or is a CR that ends the block (an LF may follow in the next).
inline bool wholeLineAt(const char* from, const char* stop, const char* end,
                        std::string_view& text, const char*& after) {
  if (from >= stop) return false;
  const char* lineEnd = lineEndIn(from, stop);
  if (lineEnd == stop || !afterLineEnd(lineEnd, end, after)) return false;
  text = std::string_view(from, static_cast<size_t>(lineEnd - from));
  return true;
}

// wholeLineAt for the line that begins at `from` when the text after it
// goes on in the block, as it does for nearly every line: its text and the
// byte after its end. False, as for any other line, when the line has no
// end before `stop` or its end is the last of the text (a CR there may yet
// have its LF in the next block).
inline bool lineWithTextAfter(const char* from, const char* stop, std::string_view& text,
                              const char*& after) {
  if (from >= stop) return false;
  const char* const lf = firstIn(from, stop, '\n');
  const char* const lineEnd = firstIn(from, lf, '\r');
  // The last byte of the line end: the LF of a CR LF, else its one byte
  // (`stop` when the line has no end).
  const char* const endsAt = lf - lineEnd == 1 ? lf : lineEnd;
  if (stop - endsAt < 2) return false;
  after = endsAt + 1;
  text = std::string_view(from, static_cast<size_t>(lineEnd - from));
  return true;
}

// The line ends ahead in a block whose lines are taken in their order: the
// first CR and the first LF from where each was last looked for, each
// looked for again only once a line has passed it, so that a block is
// searched once for each byte however its lines end. (A search for the LF
// of every line would cross the rest of a block whose lines end in a CR
// alone, line after line.)
struct LineEndsAhead {
  const char* cr = nullptr;  // the next CR, or the end of the text when none is left
  const char* lf = nullptr;  // the next LF, the same
};

// The line ends ahead of `from`, the block's text ending at `stop`.
inline LineEndsAhead lineEndsFrom(const char* from, const char* stop) {
  return {firstIn(from, stop, '\r'), firstIn(from, stop, '\n')};
}

// wholeLineAt for the lines of a block taken one after the other, with the
// line ends ahead of the last (`ends`, from lineEndsFrom at the first line).
inline bool nextWholeLine(const char* from, const char* stop, const char* end,
                          LineEndsAhead& ends, std::string_view& text, const char*& after) {
  if (from >= stop) return false;
  if (ends.cr < from) ends.cr = firstIn(from, stop, '\r');
  if (ends.lf < from) ends.lf = firstIn(from, stop, '\n');
  const char* const lineEnd = std::min(ends.cr, ends.lf);
  if (lineEnd == stop || !afterLineEnd(lineEnd, end, after)) return false;
  text = std::string_view(from, static_cast<size_t>(lineEnd - from));
  return true;
}

// At the start of a line, the line ahead when the block holds it whole; the
// cutter has not moved.
inline bool wholeLineAhead(const LineCutter& cut, std::string_view& text, const char*& after) {
  return wholeLineAt(cut.next, cut.stop, cut.end, text, after);
}

struct Piece {
  enum Kind { None, Head, More, End, Tail };
  Kind kind = None;
  // Head: the line's first bytes, up to 255 (it is always given, also for
  // an empty line); More: the next bytes of a longer line; End: the line's
  // end (CR LF, LF or CR, or the 0x1A that ends the text); Tail: bytes from
  // a 0x1A on, as they are.
  std::string_view bytes;
};

// The next piece of the block; false, with no piece, when the block is used
// up (a Head may be waiting for the rest of its line in the next block).
bool nextPiece(LineCutter& cut, Piece& piece);

// The Head of a line whose end has not come when the file ends, which
// stays open: what follows of it comes as More pieces and then its End.
// False when no line is open or its Head was given.
bool headOfOpenLine(LineCutter& cut, Piece& piece);

}  // namespace feelog
