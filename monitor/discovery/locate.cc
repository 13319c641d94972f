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

// Notes of the files that are there but could not be read, and of the
// places that gave no fee log and why, for the hints.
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
Status openNamedLog(FeeLog& log, const std::string& path, Refusals* refused) {
  if (Status status = openTextFile(log.file, path); !status) {
    noteRefusal(refused, path, status);
    return status;
  }
  log.path = path;
  log.active = true;
  return kOk;
}

// The logs found for the named paths, never more than the list holds; the
// named paths that gave none, and why.
struct FoundLogs {
  std::vector<FeeLog> logs;
  bool overflowed = false;
  Refusals refused;
  Refusals missed;
};

// The known names from the n-th to the last behind the prefix, as a hint
// shows them: "logs/WTERM.TEL ... logs/PHONE.TXT".
std::string knownNamesBehind(const std::string& prefix, int first) {
  return displayPath(prefix + KnownFeeLogNames[first]) + " ... " +
         displayPath(prefix + KnownFeeLogNames[kFormatCount]);
}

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
    if (const Status opened = openNamedLog(log, path, &found.refused); !opened) {
      // A file that is there but unreadable has its note already.
      if (opened.error == 2 || opened.error == 3) {
        found.missed.push_back(displayPath(path) + " was not read: " +
                               (opened.error == 2 ? "no such file"
                                                  : "a part of its path is no directory"));
      }
      return true;
    }
    return keep(found, std::move(log));
  }
  if (!isDirectory(path)) {
    found.missed.push_back(displayPath(path) + " was not searched: no such directory");
    return true;
  }
  const std::string dir = addSeparator(path);
  const size_t logsBefore = found.logs.size();
  const size_t refusedBefore = found.refused.size();
  for (uint8_t n = 1; n <= kFormatCount; ++n) {
    FeeLog log;
    if (openKnownLog(log, dir + KnownFeeLogNames[n], &found.refused) &&
        !keep(found, std::move(log))) {
      return false;
    }
  }
  if (found.logs.size() == logsBefore && found.refused.size() == refusedBefore) {
    found.missed.push_back(displayPath(path) + " holds no fee log: no " +
                           knownNamesBehind(dir, 1) + " (in any case)");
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
  forgetTurn(list);
}

void printNotFoundReport(const Settings& settings, Console& con) {
  const bool namedPaths = !settings.feeFilePaths.empty();
  consoleWriteLine(con);
  if (namedPaths) {
    consoleWriteLine(con, "▼ 料金FILEの検索を行いましたが見付かりませんでした。");
  } else {
    consoleWriteLine(
        con,
        "▼ 環境変数 WTERM PARVOX ETERM CCT PATH の検索を行いましたが、料金FILEが見付");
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

// A variable of the default search that gave no log: unset, or what was
// looked for behind its value.
template <typename Why>
std::string variableMiss(const char* name, const std::string& value, Why why) {
  if (value.empty()) return std::string(name) + " is not set";
  return std::string(name) + "=" + displayPath(value) + ": " + why();
}

// The names tried behind a prefix that is used as written; one that ends
// in no separator joins the names to its last part.
std::string prefixMiss(const std::string& prefix, int first) {
  std::string miss = "no " + knownNamesBehind(prefix, first);
  if (!prefix.empty() && !endsWithSeparator(prefix)) miss += " (a directory must end with /)";
  return miss;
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

bool searchDefaultPlaces(const SearchEnvironment& env, FeeLog& found,
                         std::vector<std::string>* missed) {
  std::vector<std::string> none;
  std::vector<std::string>& why = missed != nullptr ? *missed : none;
  const std::string here = addSeparator(currentDirectory());
  if (tryPrefixedNames("", 1, found)) return true;
  why.push_back("the current directory holds no fee log: no " + knownNamesBehind(here, 1));
  // A WTERM value too short to hold the program's name gives no directory.
  if (env.wterm.size() >= kWtermCut &&
      tryPrefixedNames(dropLastChars(env.wterm, kWtermCut), 1, found)) {
    return true;
  }
  why.push_back(variableMiss("WTERM", env.wterm, [&] {
    if (env.wterm.size() < kWtermCut) {
      return std::string("shorter than the 11 bytes of the program's name cut off it");
    }
    return prefixMiss(dropLastChars(env.wterm, kWtermCut), 1);
  }));
  // PARVOX's own directory may hold a WTERM.TEL of another program: the
  // names from its own on.
  if (!env.parvox.empty() && tryPrefixedNames(env.parvox, kParvoxPlace, found)) {
    return true;
  }
  why.push_back(
      variableMiss("PARVOX", env.parvox, [&] { return prefixMiss(env.parvox, kParvoxPlace); }));
  if (!env.eterm.empty() &&
      openKnownLog(found, etermPrefix(env.eterm) + kEtRecName)) {
    return true;
  }
  why.push_back(variableMiss("ETERM", env.eterm, [&] {
    return "no " + displayPath(etermPrefix(env.eterm) + kEtRecName);
  }));
  if (!env.cct.empty()) {
    std::string prefix, opened;
    if (searchList(env.cct, kAccessLogName, found.file.blocks, prefix, opened)) {
      found.path = opened;
      found.active = true;
      return true;
    }
  }
  why.push_back(variableMiss("CCT", env.cct, [&] {
    std::string tried;
    for (int n = 1; !listElement(env.cct, n).empty(); ++n) {
      tried += (tried.empty() ? "no " : ", ") + displayPath(listElement(env.cct, n) + kAccessLogName);
    }
    return tried.empty() ? std::string("no directory in it") : tried;
  }));
  for (uint8_t n = 1; n <= kFormatCount; ++n) {
    std::string dir, opened;
    if (searchPath(env.path, KnownFeeLogNames[n], found.file.blocks, dir, opened)) {
      found.path = opened;
      found.active = true;
      return true;
    }
  }
  std::string dirs;
  for (const std::string& dir : searchedDirectories(env.path)) {
    dirs += (dirs.empty() ? "" : ", ") + displayPath(dir);
  }
  why.push_back("PATH: no fee log (WTERM.TEL ... PHONE.TXT) in " +
                (dirs.empty() ? std::string() : dirs + " nor ") + "the current directory");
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
    // What each place lacked is said only when no place had a log.
    if (searchDefaultPlaces(readSearchEnvironment(), log, &found.missed)) {
      found.logs.push_back(std::move(log));
      found.missed.clear();
    }
  }
  if (found.logs.empty()) printNotFoundReport(settings, pager.console);
  for (const std::string& note : found.refused) consoleHint(pager.console, note);
  for (const std::string& note : found.missed) consoleHint(pager.console, note);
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
