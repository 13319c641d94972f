// Files read in blocks of bytes and text files written, directories and
// disk space. A path naming a directory never opens as a file for reading.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace common {

struct TextWriter {
  int fd = -1;
  std::string path;  // as it was opened, for the messages of its failures
  std::string buffer;
  int error = 0;          // the first failure of a write; nothing is written after it
  bool unsynced = false;  // bytes written (or the file created) since the last fsync
  size_t unsentToDisk = 0;  // bytes written since the disk was last set to write them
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
  size_t blockBytes = 1024 * 1024;  // the most a block holds: few calls for a large file
  int error = 0;         // the DOS error number of a failed read, else 0
  int64_t consumed = 0;  // bytes read so far
  int64_t unread = -1;   // the bytes the reader may still read; -1: to the file's end
};
// Opens a regular file for reading from its start. Error 2 when there is no
// such file or it is a directory; kNotRegularFile for anything else that is
// no regular file (a device, a FIFO: the open never waits for a writer).
Status openBlocks(BlockReader& file, const std::string& path);
// Opens `path`; when no file has exactly that name, a file of its directory
// whose name equals the last part of `path` with ASCII letters compared
// case-insensitively. `opened` receives the path actually opened.
Status openKnownBlocks(BlockReader& file, const std::string& path, std::string& opened);
// The next block, which stays valid until the next call; false at the end
// of the file or on a read error (which blocksStatus then gives). Asked
// again after the end, it gives what has been appended to the file since.
// A reader given `unread` bytes stops when it has read them.
bool nextBlock(BlockReader& file, std::string_view& block);
inline Status blocksStatus(const BlockReader& file) { return {file.error}; }
// Goes back to the first byte of the open file. False when the file cannot
// go back (a pipe), which then stays where it was.
bool rewindBlocks(BlockReader& file);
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
