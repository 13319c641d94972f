/*
 * Reads a file as lines by passing its blocks to a LineCutter and joining the pieces of a line
 * that no single block holds. Opening resets the cutter, the end flag and the line count; reading
 * then moves the cutter on and fetches a block when it runs out. Once set, the end flag stops
 * further fetching until the file is opened or rewound.
 */
#include "feelog/text_file.h"

#include <cstdint>

namespace feelog {

using namespace common;

namespace {

// The file read from its first byte again, or anew.
void startReading(TextFile& file) {
  file.cut = LineCutter{};
  file.ended = false;
  file.line.clear();
  file.linesRead = 0;
}

}  // namespace

Status openTextFile(TextFile& file, const std::string& path) {
  startReading(file);
  return openBlocks(file.blocks, path);
}

Status openKnownTextFile(TextFile& file, const std::string& path, std::string& opened) {
  startReading(file);
  return openKnownBlocks(file.blocks, path, opened);
}

Status openTextLinesFrom(TextFile& file, const std::string& path, int64_t from,
                         TextLinesRead& read) {
  startReading(file);
  return openWholeLinesFrom(file.blocks, path, from, read);
}

bool isOpen(const TextFile& file) { return file.blocks.fd >= 0; }

void closeTextFile(TextFile& file) {
  closeBlocks(file.blocks);
  file.cut = LineCutter{};
  file.ended = true;
}

bool rewindTextFile(TextFile& file) {
  if (!rewindBlocks(file.blocks)) return false;
  startReading(file);
  return true;
}

bool textAtEndOfBlock(TextFile& file) {
  LineCutter& cut = file.cut;
  // Loops because a new block may offer no text, as when 0x1A is its first byte; the next pass
  // then ends the reading.
  for (;;) {
    if (file.ended) return true;
    if (cut.next < cut.stop) return false;
    // A 0x1A ends the text; so does the end of the last block.
    std::string_view block;
    if (cut.stop < cut.end || cut.inTail || !nextBlock(file.blocks, block)) {
      file.ended = true;
      return true;
    }
    startBlock(cut, block);
  }
}

bool readLineAcrossBlocks(TextFile& file, std::string_view& line, size_t limit) {
  line = {};
  // Besides testing for the end, this loads a block when the current one is used up. Past it a
  // line exists, so both exits below return true, even for an empty line.
  if (textAtEnd(file)) return false;
  LineCutter& cut = file.cut;
  std::string& text = file.line;
  text.clear();
  for (;;) {
    Piece piece;
    if (nextPiece(cut, piece)) {
      switch (piece.kind) {
        case Piece::Head:
          text.assign(piece.bytes.substr(0, std::min(piece.bytes.size(), limit)));
          break;
        case Piece::More:
          // With limit 255 and 100 bytes held, a piece of 200 gives 155. Later pieces are still
          // taken from the cutter, so the next line starts in the right place.
          if (text.size() < limit) {
            text.append(piece.bytes.substr(0, std::min(piece.bytes.size(), limit - text.size())));
          }
          break;
        case Piece::End:
          line = text;
          return true;
        case Piece::None:
        case Piece::Tail:  // only after the End of the line the mark ended
          break;
      }
      continue;
    }
    std::string_view block;
    if (!nextBlock(file.blocks, block)) {
      // The end of the file, or a read error, ends the line.
      if (headOfOpenLine(cut, piece)) {
        text.assign(piece.bytes.substr(0, std::min(piece.bytes.size(), limit)));
      }
      file.ended = true;
      line = text;
      return true;
    }
    startBlock(cut, block);
  }
}

bool readTextLine(TextFile& file, std::string& out) {
  std::string_view line;
  const bool read = readLineView(file, line);
  out.assign(line);
  return read;
}

std::string readWholeTextLine(TextFile& file) {
  std::string_view line;
  // The result is not passed on: an empty string may be an empty line or no line, which textAtEnd
  // tells apart beforehand.
  readLineView(file, line, SIZE_MAX);
  return std::string(line);
}

}  // namespace feelog
