// The bytes of a log, block by block, cut into the pieces of its lines, so
// that a line of any length passes through in bounded memory: the first
// 255 bytes of a line (all that dating it needs) and then the rest of it.
#pragma once

#include <string>
#include <string_view>

namespace sab_len {

struct LineCutter {
  std::string head;        // the first bytes of the line being cut
  bool headGiven = false;  // its Head piece has been given
  bool afterCr = false;    // a CR ended the last line: an LF next is part of it
  bool inTail = false;     // a 0x1A was met: the rest is the tail
};

struct Piece {
  enum Kind { None, Head, More, End, Tail };
  Kind kind = None;
  // Head: the line's first bytes, up to 255 (it is always given, also for
  // an empty line); More: the next bytes of a longer line; End: the line's
  // end (CR LF, LF or CR); Tail: bytes from a 0x1A on, as they are.
  std::string_view bytes;
};

// Takes the next piece from the front of `block` and gives how many bytes
// it used (0 is possible, for a piece that uses none).
size_t cutPiece(LineCutter& cut, std::string_view block, Piece& piece);

// The Head of a line whose end has not come yet, which stays open: what
// follows of it comes as More pieces and then its End. False when no line
// is open or its Head was given.
bool headOfOpenLine(LineCutter& cut, Piece& piece);

}  // namespace sab_len
