#include "divider/archive.h"

#include <vector>

#include "common/display.h"
#include "common/path.h"
#include "common/text.h"
#include "divider/archive_hint.h"
#include "divider/checks.h"
#include "divider/split_names.h"
#include "platform/child_output.h"
#include "platform/environment.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/output_text.h"
#include "platform/process.h"

namespace sab_len {

using namespace common;

std::string findArchiver(std::string_view pathValue) {
  // An empty element does not end the list; it would stand for the current
  // directory, which is not searched.
  int elements = 1;
  for (char c : pathValue) elements += c == ':';
  for (int n = 1; n <= elements; ++n) {
    std::string dir = pathElement(pathValue, n);
    if (!dir.empty() && isRegularFile(dir + "lha")) return dir + "lha";
  }
  return "";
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

// The CRC of the file's bytes and their count.
bool fileCrc(const std::string& path, int64_t& size, uint16_t& crc) {
  BlockReader file;
  if (!openBlocks(file, path)) return false;
  crc = 0;
  size = 0;
  std::string_view block;
  while (nextBlock(file, block)) {
    crc = lhaCrc(block, crc);
    size += static_cast<int64_t>(block.size());
  }
  const bool whole = blocksStatus(file).ok();
  closeBlocks(file);
  return whole;
}

// The digits of `text` in the base, at most `width` of them.
bool numberOf(std::string_view text, int base, size_t width, int64_t& value) {
  if (text.empty() || text.size() > width) return false;
  value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : base;
    if (digit >= base) return false;
    value = value * base + digit;
  }
  return true;
}

}  // namespace

bool listedMember(std::string_view listing, std::string_view name, int64_t& size, uint16_t& crc) {
  // A member line ends with: SIZE RATIO METHOD CRC STAMP(3 words) NAME.
  while (!listing.empty()) {
    size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
    std::vector<std::string_view> w = words(line);
    if (w.size() < 8 || w.back() != name) continue;
    size_t n = w.size();
    int64_t listedSize = 0, listedCrc = 0;
    if (!numberOf(w[n - 8], 10, 18, listedSize)) continue;
    if (w[n - 5].size() != 4 || !numberOf(w[n - 5], 16, 4, listedCrc)) continue;
    size = listedSize;
    crc = static_cast<uint16_t>(listedCrc);
    return true;
  }
  return false;
}

bool listingHolds(std::string_view listing, std::string_view name, int64_t size, uint16_t crc) {
  int64_t listedSize = 0;
  uint16_t listedCrc = 0;
  return listedMember(listing, name, listedSize, listedCrc) && listedSize == size &&
         listedCrc == crc;
}

namespace {

bool archiveHolds(const std::string& lha, const std::string& archive,
                  const std::string& bareName, const std::string& splitPath) {
  int64_t size = 0;
  uint16_t crc = 0;
  if (!fileCrc(splitPath, size, crc)) return false;
  std::string listing;
  ChildResult listed = runChildForOutput(lha, {"v", archive}, "", listing);
  if (listed.dosError != 0 || listed.exitCode != 0) return false;
  return listingHolds(listing, bareName, size, crc);
}

// Puts the lines of the archive's member `bareName`, if it has one, in
// front of the split file, so that packing it loses none of them. A split
// file that already begins with them (a join whose packing failed) is left
// as it is. The joined file is written beside the split file and renamed
// over it. False when the member cannot be read back whole or the join
// cannot be written; the split file is then as it was.
bool joinArchivedMember(const std::string& lha, const std::string& archive,
                        const std::string& bareName, const std::string& splitPath) {
  if (!pathExists(archive)) return true;
  std::string listing;
  ChildResult listed = runChildForOutput(lha, {"v", archive}, "", listing);
  if (listed.dosError != 0 || listed.exitCode != 0) return false;
  int64_t memberSize = 0;
  uint16_t memberCrc = 0;
  if (!listedMember(listing, bareName, memberSize, memberCrc)) return true;

  std::string printed;
  ChildResult read = runChildForOutput(lha, {"pq", archive, bareName}, "", printed);
  if (read.dosError != 0 || read.exitCode != 0) return false;
  if (static_cast<int64_t>(printed.size()) < memberSize) return false;
  // lha puts a few header lines before the member's bytes.
  std::string member = printed.substr(printed.size() - static_cast<size_t>(memberSize));
  if (lhaCrc(member) != memberCrc) return false;

  std::string head;
  if (!readFileBytes(splitPath, 0, member.size(), head)) return false;
  if (head == member) return true;

  const std::string joined = directoryOf(splitPath) + kTempFileName;
  const int64_t size = fileSize(splitPath);
  TextWriter out;
  Status status = createTextFile(out, joined);
  if (status) status = writeText(out, member);
  if (status) status = appendFileBytes(out, splitPath);
  const Status closed = closeTextFile(out);
  if (status && closed && fileSize(joined) == memberSize + size && renameFile(joined, splitPath)) {
    return true;
  }
  (void)removeFile(joined);
  return false;
}

}  // namespace

int packSplitFile(Divider& d, const std::string& splitPath) {
  const DividerSettings& s = d.settings;
  d.state.archiveName = makeArchiveName(s.cutOff);
  std::string archive = absolutePath(s.outputDir + d.state.archiveName);
  std::string bareName = splitFileName(d.state.splitName);
  std::string workDir = directoryOf(splitPath);

  std::string lha = findArchiver(environmentValue("PATH"));
  bool packed = false;
  if (!lha.empty() && joinArchivedMember(lha, archive, bareName, splitPath)) {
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
    consoleWriteLine(con, " 保存file : " + displayPath(d.state.splitName));
    consoleWriteLine(con, " 圧縮file : " + displayPath(s.outputDir + d.state.archiveName));
    consoleWriteLine(con);
    // The archive holds the month; a split file that stays would be packed
    // again by hand. Nothing reports this failure but the runtime error.
    if (Status removed = removeFile(splitPath); !removed) {
      d.state.runtimeError = removed.error;
      return removed.error;
    }
    return 0;
  }
  consoleWriteLine(con);
  consoleWriteLine(con, " × 保存用料金データの圧縮が出来ませんでした ×");
  consoleWriteLine(con);
  consoleWriteLine(con, "LHA.EXE が path の通ったﾃﾞｨﾚｸﾄﾘにあるかどうか確認して");
  consoleWriteLine(con, "下さい。");
  consoleWriteLine(con);
  consoleWriteLine(con, " 保存file : " + displayPath(d.state.splitName));
  consoleWriteLine(con, " 圧縮file : " + displayPath(s.outputDir + d.state.archiveName));
  consoleWriteLine(con);
  consoleWriteLine(con, " 保存file は、残っていますので手動で圧縮して下さい。");
  consoleWriteLine(con);
  // The message blames the PATH whatever went wrong.
  consoleHint(con, packFailureHint(measurePackFailure(!lha.empty(), archive, splitPath)));
  return 0;
}

}  // namespace sab_len
