// What the message of a failed packing leaves the user to guess, for one
// line on standard error: why the split file was not packed, as far as can
// be told, and which file stays in which directory.
#pragma once

#include <cstdint>
#include <string>

namespace sab_len {

struct PackFailure {
  bool archiverFound = false;  // lha was found on PATH
  int64_t freeBytes = -1;      // on the archive's disk; -1 when unknown
  int64_t neededBytes = 0;     // what packing needs there at most
  std::string archive;         // the archive's full path
  std::string splitPath;       // the split file's full path; it stays
};

// The archive's disk is too full when it has fewer free bytes than packing
// needs: room for the archive once more and the split file.
PackFailure measurePackFailure(bool archiverFound, const std::string& archive,
                               const std::string& splitPath);

// The line: no lha on PATH; a disk too full (its free bytes); or lha that did
// not pack the file; then which split file stays where.
std::string packFailureHint(const PackFailure& f);

}  // namespace sab_len
