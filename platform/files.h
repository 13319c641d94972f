// Text files, directories and disk space.
//
// Text lines end at CR LF, LF or CR; a byte 0x1A ends the file; a line over
// 255 bytes is cut at 255 and the rest of it skipped. A path naming a
// directory never opens as a file. Files are read through a buffer of their
// own, one line at a time, whatever their size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace common {

constexpr size_t kMaxLineBytes = 255;

struct TextReader {
  int fd = -1;
  std::unique_ptr<char[]> buffer;  // the block read last
  size_t pos = 0;   // the next byte of the block
  size_t stop = 0;  // the end of the block's text: its length, or its first 0x1A
  size_t len = 0;   // the bytes of the block
  bool ended = true;  // no byte left, a 0x1A was met, or a read failed
  bool skipLineFeed = false;  // a CR ended the block: a LF that begins the next ends that line too
  int error = 0;      // the DOS error number of a failed read, else 0
  std::string carry;  // a line that runs across blocks
  uint32_t linesRead = 0;  // lines given since the file was opened or rewound
};

// Opens a regular file for reading from its start. Error 2 when there is no
// such file or it is a directory; kNotRegularFile for anything else that is
// no regular file (a device, a FIFO: the open never waits for a writer).
Status openTextFile(TextReader& file, const std::string& path);
// Opens `path`; when no file has exactly that name, a file of its directory
// whose name equals the last part of `path` with ASCII letters compared
// case-insensitively. `opened` receives the path actually opened.
Status openKnownTextFile(TextReader& file, const std::string& path,
                         std::string& opened);
bool isOpen(const TextReader& file);
// The part of textAtEnd that reads the next block of the file.
bool textAtEndOfBlock(TextReader& file);
// True when no line is left: the end of the file, a 0x1A, or a read error
// (which readerStatus then gives).
inline bool textAtEnd(TextReader& file) {
  if (file.pos < file.stop && !file.skipLineFeed) return false;
  return textAtEndOfBlock(file);
}
// How the reading went: the error of a failed read, else kOk.
inline Status readerStatus(const TextReader& file) { return {file.error}; }
// The part of readLineView for a line whose end is not in the block.
bool readLineAcrossBlocks(TextReader& file, std::string_view& line, size_t limit);
// The next line without its end, cut to `limit` bytes (the rest of it is
// skipped), as a view that stays valid until the next readLineView of the
// file; textAtEnd in between leaves it valid.
// False when no line was left. Each line given counts in linesRead, so the
// last line read is line linesRead of the file.
inline bool readLineView(TextReader& file, std::string_view& line,
                         size_t limit = kMaxLineBytes) {
  // Inline, a line that the block holds with text after it, as nearly every
  // line is: the view then points into the block, which textAtEnd does not
  // read anew while text is left in it.
  if (file.pos < file.stop && !file.skipLineFeed) {
    const char* block = file.buffer.get();
    const char* start = block + file.pos;
    const size_t left = file.stop - file.pos;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', left));
    const size_t toLineFeed = lf ? static_cast<size_t>(lf - start) : left;
    const char* cr = static_cast<const char*>(std::memchr(start, '\r', toLineFeed));
    const char* end = cr ? cr : lf;
    if (end != nullptr) {
      size_t after = static_cast<size_t>(end - block) + 1;
      if (end == cr && after < file.len && block[after] == '\n') ++after;
      if (after < file.stop) {
        line = std::string_view(start, std::min(static_cast<size_t>(end - start), limit));
        file.pos = after;
        ++file.linesRead;
        return true;
      }
    }
  }
  if (!readLineAcrossBlocks(file, line, limit)) return false;
  ++file.linesRead;
  return true;
}
// The next line without its end, cut to 255 bytes. Gives the empty text at
// the end of the file.
std::string readTextLine(TextReader& file);
// The same into `out`, whose storage is reused from line to line. False,
// with `out` empty, when no line was left.
bool readTextLine(TextReader& file, std::string& out);
// Like readTextLine, but keeps the whole line however long it is.
std::string readWholeTextLine(TextReader& file);
bool readWholeTextLine(TextReader& file, std::string& out);
void closeTextFile(TextReader& file);
// Goes back to the first line of the open file. False when the file cannot
// go back (a pipe), which then stays where it was.
bool rewindTextFile(TextReader& file);

struct TextWriter {
  int fd = -1;
  std::string path;  // as it was opened, for the messages of its failures
  std::string buffer;
  int error = 0;          // the first failure of a write; nothing is written after it
  bool unsynced = false;  // bytes written (or the file created) since the last fsync
};

// Creates (or empties) the file for writing.
Status createTextFile(TextWriter& file, const std::string& path);
// Opens the file for writing at its end, creating it when missing.
Status appendTextFile(TextWriter& file, const std::string& path);
// Writes bytes as they are. Once a write has failed, every later one gives
// that failure.
Status writeText(TextWriter& file, std::string_view text);
// Writes text and CR LF.
Status writeTextLine(TextWriter& file, std::string_view text);
// Sends the buffer to the file and to the disk (fsync).
Status flushTextFile(TextWriter& file);
// Flushes and closes; an error when anything written was lost. A file flushed
// with nothing written since is not synced a second time.
Status closeTextFile(TextWriter& file);

// A file read in blocks of raw bytes, whatever it holds.
struct BlockReader {
  int fd = -1;
  std::unique_ptr<char[]> buffer;  // made by nextBlock, of the size it reads
  int error = 0;
  int64_t consumed = 0;  // bytes read so far
};
// Opens a regular file, with the errors of openTextFile.
Status openBlocks(BlockReader& file, const std::string& path);
// The next block; false at the end of the file or on a read error (which
// blocksStatus then gives). Asked again after the end, it gives what has
// been appended to the file since.
bool nextBlock(BlockReader& file, std::string_view& block);
inline Status blocksStatus(const BlockReader& file) { return {file.error}; }
void closeBlocks(BlockReader& file);

// Writes every byte of the file at `path` to `out`.
Status appendFileBytes(TextWriter& out, const std::string& path);

bool isDirectory(const std::string& path);
// True for a directory in which this process may make files.
bool isWritableDirectory(const std::string& path);
bool isRegularFile(const std::string& path);
bool pathExists(const std::string& path);
// Size in bytes, or -1 when there is no such file.
int64_t fileSize(const std::string& path);
Status removeFile(const std::string& path);
// Replaces `to` by `from` in one step (both on one file system).
Status renameFile(const std::string& from, const std::string& to);
// Cuts the file to `size` bytes.
Status truncateFile(const std::string& path, int64_t size);
// Cuts an open file to `size` bytes and puts it on the disk; what was
// written to it and not yet sent is dropped, and a failed write forgotten.
Status truncateOpenFile(TextWriter& file, int64_t size);
// Size in bytes of an open file (what was written included), or -1.
int64_t openFileSize(TextWriter& file);
int64_t openFileSize(const BlockReader& file);
// Reads up to `count` bytes from `offset` of a file open for reading and
// writing (openOwnFile, createOwnFile).
Status readOpenFileBytes(TextWriter& file, int64_t offset, size_t count, std::string& out);
// Sends to the disk what the directory holds (its names after a create,
// rename or delete); "" is the current directory.
Status syncDirectory(const std::string& dir);
// The error of a path that the system cannot take at all (a name too long,
// a loop of links); kOk for any other, also for one that does not exist.
Status pathStatus(const std::string& path);
// Reads up to `count` bytes from `offset` of the file into `out`.
Status readFileBytes(const std::string& path, int64_t offset, size_t count,
                     std::string& out);
// The current directory as a full path, without a final separator.
std::string currentDirectory();
// The full path of `path` (made absolute against the current directory).
std::string absolutePath(const std::string& path);
// Free bytes of the file system that holds `dir` (its nearest existing
// parent when it does not exist; the current directory for ""), or -1 when
// nothing can be measured.
int64_t diskFreeBytes(const std::string& dir);

}  // namespace common
