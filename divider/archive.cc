#include "divider/archive.h"

#include <cctype>
#include <vector>

#include "common/display.h"
#include "common/path.h"
#include "common/text.h"
#include "divider/checks.h"
#include "divider/split_names.h"
#include "platform/child_output.h"
#include "platform/environment.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/process.h"

std::string findArchiver(std::string_view pathValue) {
  for (int n = 1;; ++n) {
    std::string dir = pathElement(pathValue, n);
    if (dir.empty()) return "";
    if (isRegularFile(dir + "lha")) return dir + "lha";
  }
}

uint16_t lhaCrc(std::string_view bytes, uint16_t crc) {
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::string hex4(uint16_t v) {
  const char* digits = "0123456789abcdef";
  std::string s(4, '0');
  for (int i = 3; i >= 0; --i, v >>= 4) s[i] = digits[v & 0xF];
  return s;
}

bool fileCrc(const std::string& path, int64_t size, uint16_t& crc) {
  crc = 0;
  std::string chunk;
  for (int64_t offset = 0; offset < size;) {
    if (!readFileBytes(path, offset, 1 << 16, chunk) || chunk.empty()) return false;
    crc = lhaCrc(chunk, crc);
    offset += static_cast<int64_t>(chunk.size());
  }
  return true;
}

}  // namespace

bool listingHolds(std::string_view listing, std::string_view name, int64_t size, uint16_t crc) {
  // A member line ends with: SIZE RATIO METHOD CRC STAMP(3 words) NAME.
  std::string sizeText = std::to_string(size);
  std::string crcText = hex4(crc);
  while (!listing.empty()) {
    size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
    std::vector<std::string_view> w = words(line);
    if (w.size() < 8 || w.back() != name) continue;
    size_t n = w.size();
    if (w[n - 8] != sizeText) continue;
    std::string listedCrc(w[n - 5]);
    for (char& c : listedCrc) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (listedCrc == crcText) return true;
  }
  return false;
}

namespace {

bool archiveHolds(const std::string& lha, const std::string& archive,
                  const std::string& bareName, const std::string& splitPath) {
  int64_t size = fileSize(splitPath);
  uint16_t crc = 0;
  if (size < 0 || !fileCrc(splitPath, size, crc)) return false;
  std::string listing;
  ChildResult listed = runChildForOutput(lha, {"v", archive}, "", listing);
  if (listed.dosError != 0 || listed.exitCode != 0) return false;
  return listingHolds(listing, bareName, size, crc);
}

}  // namespace

int packSplitFile(Divider& d, const std::string& splitPath) {
  const DividerSettings& s = d.settings;
  d.state.archiveName = makeArchiveName(s.cutOff);
  std::string archive = absolutePath(s.outputDir + d.state.archiveName);
  std::string bareName = splitFileName(d.state.splitName);
  std::string workDir = driveOf(splitPath);

  std::string lha = findArchiver(environmentValue("PATH"));
  bool packed = false;
  if (!lha.empty()) {
    // The archiver writes to the same screen; keep our lines in order.
    consoleFlush(d.console);
    ChildResult run = runChild(lha, {"a", archive, bareName}, workDir);
    packed = run.dosError == 0 && run.exitCode == 0 &&
             archiveHolds(lha, archive, bareName, splitPath);
  }

  Console& con = d.console;
  if (packed) {
    consoleWriteLine(con);
    consoleWriteLine(con, " 保存用料金データを圧縮しました。");
    consoleWriteLine(con);
    consoleWriteLine(con, " 保存file : " + d.state.splitName);
    consoleWriteLine(con, " 圧縮file : " + s.outputDir + d.state.archiveName);
    consoleWriteLine(con);
    if (!removeFile(splitPath)) {
      int error = lastDosError();
      consoleWriteLine(con, "Runtime error " + decimalText(error));
      return error;
    }
    return 0;
  }
  consoleWriteLine(con);
  consoleWriteLine(con, " × 保存用料金データの圧縮が出来ませんでした ×");
  consoleWriteLine(con);
  consoleWriteLine(con, "LHA.EXE が path の通ったﾃﾞｨﾚｸﾄﾘにあるかどうか確認して");
  consoleWriteLine(con, "下さい。");
  consoleWriteLine(con);
  consoleWriteLine(con, " 保存file : " + d.state.splitName);
  consoleWriteLine(con, " 圧縮file : " + s.outputDir + d.state.archiveName);
  consoleWriteLine(con);
  consoleWriteLine(con, " 保存file は、残っていますので手動で圧縮して下さい。");
  consoleWriteLine(con);
  return 0;
}
