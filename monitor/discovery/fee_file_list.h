// The fee logs of a run: up to twenty paths, each with its open file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace yrn {
using namespace common;

constexpr int kMaxFeeFiles = 20;

// The fee-log names of the supported terminal programs, in search order;
// a format code 1 to 9 is a position in this table (entry 0 is unused).
inline constexpr const char* KnownFeeLogNames[10] = {
    "",           "WTERM.TEL", "PARVOX.TEL", "MOBAR.TEL", "ET.REC",
    "KT.TEL",     "ACCESS.LOG", "MYLOG.DAT", "KTX.LOG",   "PHONE.TXT"};

struct FeeFile {
  std::string path;
  bool active = false;  // found and open for reading
  TextReader file;
};

struct FeeFileList {
  uint8_t count = 0;  // 0 to 20
  // Entries 1 to 20 are used; entry 0 stays empty so that indices match
  // the reader's currentFile.
  std::array<FeeFile, kMaxFeeFiles + 1> entries;
};

}  // namespace yrn
