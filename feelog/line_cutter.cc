#include "feelog/line_cutter.h"

#include "common/text.h"

namespace sab_len {

namespace {

constexpr char kEndOfFile = 0x1A;

bool endsLine(char c) { return c == '\r' || c == '\n' || c == kEndOfFile; }

size_t lineEndIn(std::string_view block, size_t limit) {
  size_t i = 0;
  while (i < block.size() && i < limit && !endsLine(block[i])) ++i;
  return i;
}

}  // namespace

size_t cutPiece(LineCutter& cut, std::string_view block, Piece& piece) {
  piece = Piece{};
  if (block.empty()) return 0;
  if (cut.inTail) {
    piece = {Piece::Tail, block};
    return block.size();
  }
  if (cut.afterCr) {
    cut.afterCr = false;
    if (block[0] == '\n') return 1;
  }
  if (!cut.headGiven) {
    // DOS ended a text file at the first 0x1A; what follows is kept as it is.
    if (cut.head.empty() && block[0] == kEndOfFile) {
      cut.inTail = true;
      return 0;
    }
    const size_t room = common::kMaxTextBytes - cut.head.size();
    const size_t take = lineEndIn(block, room);
    cut.head.append(block.substr(0, take));
    if (take == block.size() && cut.head.size() < common::kMaxTextBytes) return take;
    cut.headGiven = true;
    piece = {Piece::Head, cut.head};
    return take;
  }
  if (endsLine(block[0])) {
    piece = {Piece::End, {}};
    cut.head.clear();
    cut.headGiven = false;
    if (block[0] == kEndOfFile) {
      cut.inTail = true;  // the mark itself begins the tail
      return 0;
    }
    cut.afterCr = block[0] == '\r';
    return 1;
  }
  const size_t more = lineEndIn(block, block.size());
  piece = {Piece::More, block.substr(0, more)};
  return more;
}

bool headOfOpenLine(LineCutter& cut, Piece& piece) {
  piece = Piece{};
  if (cut.inTail || cut.headGiven || cut.head.empty()) return false;
  cut.headGiven = true;
  piece = {Piece::Head, cut.head};
  return true;
}

}  // namespace sab_len
