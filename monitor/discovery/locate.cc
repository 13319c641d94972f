#include "monitor/discovery/locate.h"

#include <string>
#include <utility>
#include <vector>

#include "common/path.h"
#include "common/text.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace {

constexpr const char* kAccessLogName = "ACCESS.LOG";
// The place of PARVOX.TEL among the known names.
constexpr uint8_t kParvoxPlace = formatNamed("PARVOX.TEL");
static_assert(kParvoxPlace != 0);
constexpr const char* kEtRecName = "ET.REC";
constexpr const char* kUnusedConfig = "〈使用しませんでした〉";
// WTERM holds the path of the program (…\WTERM.EXE and a blank or two); the
// logs lie beside it, so the last 11 bytes are cut off.
constexpr size_t kWtermCut = 11;

// Notes of the files that are there but could not be read, for the hints.
using Refusals = std::vector<std::string>;

void noteRefusal(Refusals* refused, const std::string& path, const Status& status) {
  if (refused == nullptr) return;
  std::string note = unreadableFileNote(path, status.error);
  if (!note.empty()) refused->push_back(std::move(note));
}

// A known log name looked up inside a directory: the exact name first, then
// the same name in another case.
bool openKnownLog(FeeLog& log, const std::string& path, Refusals* refused = nullptr) {
  std::string opened;
  if (Status status = openKnownTextFile(log.file, path, opened); !status) {
    noteRefusal(refused, path, status);
    return false;
  }
  log.path = opened;
  log.active = true;
  return true;
}

// A path the user named as a file is opened exactly as given.
bool openNamedLog(FeeLog& log, const std::string& path, Refusals* refused) {
  if (Status status = openTextFile(log.file, path); !status) {
    noteRefusal(refused, path, status);
    return false;
  }
  log.path = path;
  log.active = true;
  return true;
}

// The logs found for the named paths, never more than the list holds.
struct FoundLogs {
  std::vector<FeeLog> logs;
  bool overflowed = false;
  Refusals refused;
};

// Keeps an opened log; one past the twentieth is closed again and only
// noted. False once the list is full.
bool keep(FoundLogs& found, FeeLog&& log) {
  if (found.logs.size() >= static_cast<size_t>(kMaxFeeLogs)) {
    closeTextFile(log.file);
    found.overflowed = true;
    return false;
  }
  found.logs.push_back(std::move(log));
  return true;
}

bool isDirectoryPath(const std::string& path) {
  return endsWithSeparator(path) || isDirectory(path);
}

// Every known log of the directory, in table order, or the named file.
// False once the list is full.
bool searchNamedPath(FoundLogs& found, const std::string& path) {
  if (!isDirectoryPath(path)) {
    FeeLog log;
    if (!openNamedLog(log, path, &found.refused)) return true;
    return keep(found, std::move(log));
  }
  const std::string dir = addSeparator(path);
  for (uint8_t n = 1; n <= kFormatCount; ++n) {
    FeeLog log;
    if (openKnownLog(log, dir + KnownFeeLogNames[n], &found.refused) &&
        !keep(found, std::move(log))) {
      return false;
    }
  }
  return true;
}

// The known names from the format code `from` on, in table order, after
// the prefix.
bool tryPrefixedNames(const std::string& prefix, uint8_t from, FeeLog& found) {
  for (uint8_t n = from; n <= kFormatCount; ++n) {
    if (openKnownLog(found, prefix + KnownFeeLogNames[n])) return true;
  }
  return false;
}

// Replaces the list by the logs found, in the order found.
void replaceList(FeeLogs& list, std::vector<FeeLog>& found) {
  for (auto& entry : list.entries) entry = FeeLog{};
  for (size_t i = 0; i < found.size(); ++i) {
    list.entries[i + 1] = std::move(found[i]);
  }
  list.count = static_cast<uint8_t>(found.size());
  list.turnKnown = false;
}

void printNotFoundReport(const Settings& settings, Console& con) {
  const bool namedPaths = !settings.feeFilePaths.empty();
  consoleWriteLine(con);
  if (namedPaths) {
    consoleWriteLine(con, "▼ 料金FILEの検索を行いましたが見付かりませんでした。");
  } else {
    consoleWriteLine(
        con,
        "▼ 環境変数 WTERM MOBAR ETERM CCT PATH の検索を行いましたが、料金FILEが見付");
    consoleWriteLine(con, "   かりませんでした。");
  }
  consoleWriteLine(con);
  consoleWriteLine(
      con, "   コマンドラインで料金FILEのあるﾃﾞｨﾚｸﾄﾘ名の設定を行うか YRN.CFG で読み込む");
  consoleWriteLine(con, "   料金FILEの指定を行ってください。");
  consoleWriteLine(con);
  consoleWriteLine(
      con, "   また自動で YRN.CFG を読み込ませている場合、意図しない YRN.CFG が読み込ま");
  consoleWriteLine(con, "   れている場合があります、確認してください。");
  consoleWriteLine(con);
  consoleWriteLine(con, "   例： A>YRN B:\\WTERM\\WTERM.TEL");
  consoleWriteLine(con);
  consoleWriteLine(con, "読み出したCFG ：" + (settings.configPath.empty()
                                                  ? std::string(kUnusedConfig)
                                                  : displayPath(settings.configPath)));
  // None of the named paths opened.
  for (const std::string& path : settings.feeFilePaths) {
    consoleWriteLine(con, "指定されたpath：" + displayPath(path));
  }
  consoleWriteLine(con);
  consoleWriteLine(con);
  consoleWriteLine(con, "なお機能の説明については、YRN -? として起動してください。");
  consoleWriteLine(con);
  std::string signature;
  for (int i = 0; i < 26; ++i) signature += "　";
  consoleWriteLine(con, signature + "ＹＲＮ v" + kVersionText + " system.");
  consoleFlush(con);
}

}  // namespace

std::string etermPrefix(const std::string& value) { return directoryOf(value); }

SearchEnvironment readSearchEnvironment() {
  SearchEnvironment env;
  env.wterm = environmentValue("WTERM");
  env.parvox = environmentValue("PARVOX");
  env.eterm = environmentValue("ETERM");
  env.cct = environmentValue("CCT");
  env.path = environmentValue("PATH");
  return env;
}

bool searchDefaultPlaces(const SearchEnvironment& env, FeeLog& found) {
  if (tryPrefixedNames("", 1, found)) return true;
  // A WTERM value too short to hold the program's name gives no directory.
  if (env.wterm.size() >= kWtermCut &&
      tryPrefixedNames(dropLastChars(env.wterm, kWtermCut), 1, found)) {
    return true;
  }
  // PARVOX's own directory may hold a WTERM.TEL of another program: the
  // names from its own on.
  if (!env.parvox.empty() && tryPrefixedNames(env.parvox, kParvoxPlace, found)) {
    return true;
  }
  if (!env.eterm.empty() &&
      openKnownLog(found, etermPrefix(env.eterm) + kEtRecName)) {
    return true;
  }
  if (!env.cct.empty()) {
    std::string prefix, opened;
    if (searchList(env.cct, kAccessLogName, found.file.blocks, prefix, opened)) {
      found.path = opened;
      found.active = true;
      return true;
    }
  }
  for (uint8_t n = 1; n <= kFormatCount; ++n) {
    std::string dir, opened;
    if (searchPath(env.path, KnownFeeLogNames[n], found.file.blocks, dir, opened)) {
      found.path = opened;
      found.active = true;
      return true;
    }
  }
  return false;
}

bool locateFeeFiles(const Settings& settings, Pager& pager, FeeLogs& logs) {
  FoundLogs found;
  if (!settings.feeFilePaths.empty()) {
    for (const std::string& path : settings.feeFilePaths) {
      if (!searchNamedPath(found, path)) break;
    }
    if (found.overflowed) {
      pagedLine(pager, "▼ 料金FILEが20個を越えましたので、最初の20個だけを計測します。");
    }
  } else {
    FeeLog log;
    if (searchDefaultPlaces(readSearchEnvironment(), log)) {
      found.logs.push_back(std::move(log));
    }
  }
  if (found.logs.empty()) printNotFoundReport(settings, pager.console);
  for (const std::string& note : found.refused) consoleHint(pager.console, note);
  if (found.logs.empty()) return false;
  replaceList(logs, found.logs);
  if (settings.listFeeFiles) {
    for (int i = 1; i <= logs.count; ++i) {
      pagedLine(pager, "計測 FILE : " + displayPath(logs.entries[i].path));
    }
  }
  return true;
}

}  // namespace yrn
