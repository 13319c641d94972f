#include "feelog/line_cutter.h"

#include <gtest/gtest.h>

#include <string>

namespace feelog {
namespace {

// The pieces of `bytes` fed in blocks of `blockSize`, written as H[..] for a
// head, M[..] for more of a line, E for an end and T[..] for the tail; the
// More and Tail pieces of one line are joined, so that the text does not
// depend on where the blocks end.
std::string piecesOf(const std::string& bytes, size_t blockSize) {
  LineCutter cut;
  std::string out;
  char last = 0;
  auto add = [&](const Piece& p) {
    switch (p.kind) {
      case Piece::None: return;
      case Piece::Head: out += "H[" + std::string(p.bytes) + "]"; break;
      case Piece::More:
        if (last == 'M') out.pop_back(); else out += "M[";
        out += std::string(p.bytes) + "]";
        break;
      case Piece::End: out += "E"; break;
      case Piece::Tail:
        if (last == 'T') out.pop_back(); else out += "T[";
        out += std::string(p.bytes) + "]";
        break;
    }
    last = "NHMET"[p.kind];
  };
  for (size_t at = 0; at < bytes.size(); at += blockSize) {
    startBlock(cut, std::string_view(bytes).substr(at, blockSize));
    Piece p;
    for (int pieces = 0; nextPiece(cut, p); ++pieces) {
      if (pieces > 3 * static_cast<int>(blockSize) + 3) return "stuck";
      add(p);
    }
    if (!blockUsed(cut)) return "block left unused";
  }
  Piece p;
  if (headOfOpenLine(cut, p)) add(p);
  return out;
}

TEST(CutPiece, GivesEveryLineItsHeadAndItsEnd) {
  const std::string longLine(300, 'x');
  struct Case { std::string bytes; std::string want; const char* what; };
  for (const Case& c : std::initializer_list<Case>{
           {"one\r\ntwo\nthree\rfour", "H[one]EH[two]EH[three]EH[four]", "every line end"},
           {"\r\n\n\r", "H[]EH[]EH[]E", "empty lines"},
           {"\r\r\n", "H[]EH[]E", "CR, then CR LF"},
           {longLine + "\r\nb", "H[" + longLine.substr(0, 255) + "]M[" + longLine.substr(255) +
                                    "]EH[b]", "a long line"},
           {std::string(255, 'y') + "\n", "H[" + std::string(255, 'y') + "]E", "255 bytes"},
           {"a\r\nb\x1A" "c\r\nd\x1A", "H[a]EH[b]ET[\x1A" "c\r\nd\x1A]", "a mark mid-line"},
           {"a\r\n\x1A" "rest", "H[a]ET[\x1A" "rest]", "a mark after a line end"},
           {"\x1A", "T[\x1A]", "only the mark"},
           {"", "", "nothing"}}) {
    for (size_t blockSize : {1u, 2u, 3u, 7u, 256u, 4096u}) {
      EXPECT_EQ(piecesOf(c.bytes, blockSize), c.want) << c.what << ", blocks of " << blockSize;
    }
  }
}

TEST(HeadOfOpenLine, LeavesTheLineOpen) {
  LineCutter cut;
  Piece p;
  EXPECT_FALSE(headOfOpenLine(cut, p));
  startBlock(cut, "ab");
  EXPECT_FALSE(nextPiece(cut, p));
  EXPECT_EQ(p.kind, Piece::None);
  ASSERT_TRUE(headOfOpenLine(cut, p));
  EXPECT_EQ(p.kind, Piece::Head);
  EXPECT_EQ(p.bytes, "ab");
  EXPECT_FALSE(headOfOpenLine(cut, p));
  // What comes after is the rest of that line.
  startBlock(cut, "cd\n");
  ASSERT_TRUE(nextPiece(cut, p));
  EXPECT_EQ(p.kind, Piece::More);
  EXPECT_EQ(p.bytes, "cd");
  ASSERT_TRUE(nextPiece(cut, p));
  EXPECT_EQ(p.kind, Piece::End);
  EXPECT_FALSE(nextPiece(cut, p));
  EXPECT_FALSE(headOfOpenLine(cut, p));
}

// Whole lines at the front of a block, as the readers take them without
// pieces: the line and its end, and none where its end may lie beyond.
TEST(WholeLineAhead, GivesTheLineAndWhereItsEndEnds) {
  struct Case { const char* block; const char* want; size_t after; };
  for (const Case& c : std::initializer_list<Case>{
           {"one\r\ntwo", "one", 5}, {"one\ntwo", "one", 4}, {"one\rtwo", "one", 4},
           {"\r\n", "", 2}, {"one\r\x1A", "one", 4},
           {"one\r", nullptr, 0}, {"one", nullptr, 0}, {"one\x1A\n", nullptr, 0},
           {"", nullptr, 0}}) {
    LineCutter cut;
    startBlock(cut, c.block);
    std::string_view text;
    const char* after = nullptr;
    const bool whole = wholeLineAhead(cut, text, after);
    EXPECT_EQ(whole, c.want != nullptr) << c.block;
    if (whole && c.want) {
      EXPECT_EQ(text, c.want) << c.block;
      EXPECT_EQ(static_cast<size_t>(after - cut.next), c.after) << c.block;
    }
  }
}

// The lines of a block taken one after the other with the line ends
// ahead kept between them: the same lines as wholeLineAhead gives, line by
// line, whatever ends them, up to the first it does not give.
TEST(NextWholeLine, TakesTheLinesWholeLineAheadGives) {
  for (const std::string& block :
       {std::string("one\r\ntwo\rthree\nfour\r\n\r\rfive"), std::string("a\rb\rc\rd\r"),
        std::string("a\nb\n\nc"), std::string("a\r\nb\r\x1A\r\nc\r\n"), std::string("a\rb\x1A\n"),
        std::string("\r\n\r\n"), std::string("one"), std::string("")}) {
    LineCutter cut;
    startBlock(cut, block);
    LineEndsAhead ends = lineEndsFrom(cut.next, cut.stop);
    const char* next = cut.next;
    for (;;) {
      std::string_view want, got;
      const char* wantAfter = nullptr;
      const char* gotAfter = nullptr;
      cut.next = next;
      const bool whole = wholeLineAhead(cut, want, wantAfter);
      ASSERT_EQ(nextWholeLine(next, cut.stop, cut.end, ends, got, gotAfter), whole) << block;
      if (!whole) break;
      EXPECT_EQ(got.data(), want.data()) << block;
      EXPECT_EQ(got, want) << block;
      EXPECT_EQ(gotAfter, wantAfter) << block;
      next = gotAfter;
    }
  }
}

// The line with text after it, as the readers take nearly every line:
// wholeLineAt's line wherever the byte after its end is still text, and no
// line wherever it is not, line by line through blocks of every line end.
TEST(LineWithTextAfter, GivesWholeLineAtsLinesThatTextFollows) {
  for (const std::string& block :
       {std::string("one\r\ntwo\rthree\nfour\r\n\r\rfive"), std::string("a\rb\rc\rd\r"),
        std::string("a\nb\n\nc"), std::string("a\r\nb\r\x1A\r\nc\r\n"), std::string("a\rb\x1A\n"),
        std::string("a\r\x1A"), std::string("a\n\x1A"), std::string("\r\n\r\n"),
        std::string("\r\r\n\n"), std::string("one"), std::string("")}) {
    LineCutter cut;
    startBlock(cut, block);
    for (const char* next = cut.next; next <= cut.end;) {
      std::string_view want, got;
      const char* wantAfter = nullptr;
      const char* gotAfter = nullptr;
      const bool whole = wholeLineAt(next, cut.stop, cut.end, want, wantAfter) && wantAfter < cut.stop;
      ASSERT_EQ(lineWithTextAfter(next, cut.stop, got, gotAfter), whole) << block;
      if (whole) {
        EXPECT_EQ(got.data(), want.data()) << block;
        EXPECT_EQ(got, want) << block;
        EXPECT_EQ(gotAfter, wantAfter) << block;
      }
      // Every byte is tried as a line's start, the text's end and past it too.
      if (next == cut.end) break;
      ++next;
    }
  }
}

}  // namespace
}  // namespace feelog
