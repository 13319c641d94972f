#include "feelog/line_cutter.h"

namespace feelog {

namespace {

// The first CR or LF from `from` on, or the first byte past `limit` bytes,
// or `stop`.
const char* endWithin(const char* from, const char* stop, size_t limit) {
  if (static_cast<size_t>(stop - from) > limit) stop = from + limit;
  return lineEndIn(from, stop);
}

// The line ends: its head goes, and the next line begins.
void endLine(LineCutter& cut, Piece& piece) {
  piece = {Piece::End, {}};
  cut.head.clear();
  cut.headGiven = false;
}

}  // namespace

void startBlock(LineCutter& cut, std::string_view block) {
  cut.next = block.data();
  cut.end = block.data() + block.size();
  cut.stop = cut.end;
  if (cut.afterCr && cut.next < cut.end) {
    cut.afterCr = false;
    if (*cut.next == '\n') ++cut.next;
  }
  if (cut.inTail) {
    cut.stop = cut.next;
    return;
  }
  // DOS ended a text file at the first 0x1A; old logs still carry it.
  if (const void* mark = std::memchr(cut.next, kEndOfFile, static_cast<size_t>(cut.end - cut.next))) {
    cut.stop = static_cast<const char*>(mark);
  }
}

bool nextPiece(LineCutter& cut, Piece& piece) {
  piece = Piece{};
  if (cut.next == cut.end) return false;
  if (cut.inTail) {
    piece = {Piece::Tail, std::string_view(cut.next, static_cast<size_t>(cut.end - cut.next))};
    cut.next = cut.end;
    return true;
  }
  if (!cut.headGiven) {
    if (cut.head.empty() && cut.next == cut.stop) {
      // The mark begins the tail, and what follows it is kept as it is.
      cut.inTail = true;
      return nextPiece(cut, piece);
    }
    const char* end = endWithin(cut.next, cut.stop, kMaxLineBytes - cut.head.size());
    cut.head.append(cut.next, static_cast<size_t>(end - cut.next));
    cut.next = end;
    if (cut.next == cut.end && cut.head.size() < kMaxLineBytes) return false;
    cut.headGiven = true;
    piece = {Piece::Head, cut.head};
    return true;
  }
  if (cut.next == cut.stop) {
    endLine(cut, piece);  // the mark ends the line, and begins the tail
    cut.inTail = true;
    return true;
  }
  if (*cut.next == '\r' || *cut.next == '\n') {
    endLine(cut, piece);
    if (*cut.next++ == '\r') {
      if (cut.next == cut.end) {
        cut.afterCr = true;  // the next block tells
      } else if (*cut.next == '\n') {
        ++cut.next;
      }
    }
    return true;
  }
  const char* end = lineEndIn(cut.next, cut.stop);
  piece = {Piece::More, std::string_view(cut.next, static_cast<size_t>(end - cut.next))};
  cut.next = end;
  return true;
}

bool headOfOpenLine(LineCutter& cut, Piece& piece) {
  piece = Piece{};
  if (cut.inTail || cut.headGiven || cut.head.empty()) return false;
  cut.headGiven = true;
  piece = {Piece::Head, cut.head};
  return true;
}

}  // namespace feelog
