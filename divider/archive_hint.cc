/*
 * Explains a failed packing in one line of text. measurePackFailure gathers paths and disk
 * figures, and packFailureHint words them from the struct alone, so it can be tried with made-up
 * figures.
 */
#include "divider/archive_hint.h"

#include <algorithm>

#include "common/path.h"
#include "platform/files.h"
#include "platform/output_text.h"

namespace sab_len {

using namespace common;

PackFailure measurePackFailure(bool archiverFound, const std::string& archive,
                               const std::string& splitPath) {
  PackFailure f;
  f.archiverFound = archiverFound;
  f.archive = absolutePath(archive);
  f.splitPath = absolutePath(splitPath);
  // Taken from the absolute path, so f.archive must be set first.
  f.freeBytes = diskFreeBytes(directoryOf(f.archive));
  // lha writes the new archive beside the old one: the old archive's bytes
  // again, and at most the split file's.
  f.neededBytes = std::max<int64_t>(fileSize(f.archive), 0) * 2 +
                  std::max<int64_t>(fileSize(f.splitPath), 0);
  return f;
}

std::string packFailureHint(const PackFailure& f) {
  const std::string stays = displayPath(nameOf(f.splitPath)) + " stays in " +
                            displayPath(directoryOf(f.splitPath));
  // A missing archiver is named first, whatever the disk figures say.
  if (!f.archiverFound) {
    return "no lha was found on PATH, so nothing was packed: " + stays;
  }
  // A negative figure is unknown and blames no disk. Exactly enough is enough: 5000 free for 5000
  // needed is not full.
  if (f.freeBytes >= 0 && f.freeBytes < f.neededBytes) {
    return "the disk of " + displayPath(directoryOf(f.archive)) + " is full (" +
           std::to_string(f.freeBytes) + " bytes free, packing needs up to " +
           std::to_string(f.neededBytes) + "): " + stays;
  }
  return "lha did not pack the split file into " + displayPath(f.archive) + ": " + stays;
}

}  // namespace sab_len
