/*
 * Stores and reads back which split file an archive's copy already holds, as a note in lha's work
 * directory. The fields go in the order of PackingNote's members, and readPackingNote takes them
 * by position, so both functions and kFields change together.
 */
#include "divider/packing_note.h"

#include <string_view>
#include <vector>

#include "divider/note_file.h"

namespace sab_len {

using namespace common;

namespace {

constexpr std::string_view kKind = "sab_len packing";
constexpr size_t kFields = 5;

// Beside the copy and the .bak that lha makes of it.
constexpr const char* kNoteName = "packed.sab_len";

}  // namespace

Status writePackingNote(const Directory& work, const PackingNote& note, uint32_t mode) {
  const std::string text =
      noteText(kKind, {note.split, std::to_string(note.splitSize), std::to_string(note.splitCrc),
                       std::to_string(note.copyDevice), std::to_string(note.copyInode)});
  TextWriter file;
  Status status = createFileIn(work, kNoteName, mode, file);
  if (status) status = writeText(file, text);
  // The file is flushed before its directory is synced, so that the name does not reach the disk
  // ahead of the bytes.
  const Status closed = closeTextFile(file);  // flushed to the disk
  if (status) status = closed;
  if (status) status = syncDirectory(work);
  return status;
}

bool readPackingNote(const Directory& work, PackingNote& note) {
  std::string text;
  std::vector<std::string_view> fields;
  if (!readSmallFileIn(work, kNoteName, kMostNoteBytes, text) ||
      !noteFields(text, kKind, kFields, fields)) {
    return false;
  }
  // The numbers are read into locals first: when false is given, `note` is unchanged.
  int64_t size = 0, crc = 0, device = 0, inode = 0;
  // The CRC must lie in 0 to 65535, or the cast to 16 bits would turn 65536 into 0.
  if (!noteNumber(fields[1], size) || !noteNumber(fields[2], crc) ||
      !noteNumber(fields[3], device) || !noteNumber(fields[4], inode) || crc < 0 ||
      crc > 0xFFFF) {
    return false;
  }
  note.split = fields[0];
  note.splitSize = size;
  note.splitCrc = static_cast<uint16_t>(crc);
  note.copyDevice = static_cast<uint64_t>(device);
  note.copyInode = static_cast<uint64_t>(inode);
  return true;
}

}  // namespace sab_len
