#include "monitor/config/config_file.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "common/path.h"
#include "common/text.h"
#include "monitor/config/config_encoding.h"
#include "monitor/config/config_line.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;
using namespace feelog;

namespace {

constexpr const char* kConfigName = "YRN.CFG";

// The lines that found their store full, one notice each, below the
// progress line.
void reportDropped(Console& console, const ConfigReading& reading) {
  std::vector<std::string> notices;
  if (reading.droppedNetworks != 0) {
    notices.push_back("《 ﾈｯﾄﾜｰｸの登録は100件までです. 以降の " +
                      std::to_string(reading.droppedNetworks) +
                      " 行は無視しました 》");
  }
  if (reading.droppedStartDates != 0) {
    notices.push_back("《 *集計開始日 の日付は12件までです. 以降の " +
                      std::to_string(reading.droppedStartDates) +
                      " 行は無視しました 》");
  }
  if (reading.droppedFeeFiles != 0) {
    notices.push_back("《 料金FILEは20個までです. 以降の *入力ﾌｧｲﾙ " +
                      std::to_string(reading.droppedFeeFiles) +
                      " 行は無視しました 》");
  }
  if (notices.empty()) return;
  consoleLineEnd(console);
  for (const std::string& notice : notices) consoleWriteLine(console, notice);
  consoleLineEnd(console);
}

// The configuration directory of the XDG base directories: XDG_CONFIG_HOME,
// else ~/.config; a relative XDG_CONFIG_HOME counts as unset, as the XDG
// rules have it. Empty when neither names a place.
std::string xdgConfigHome() {
  const std::string xdg = environmentValue("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg[0] == '/') return addSeparator(xdg);
  const std::string home = environmentValue("HOME");
  if (home.empty()) return "";
  return addSeparator(home) + ".config/";
}

// The places tried, for the hint of a configuration not found: the given
// place first (the directory, then the path as the file), then PATH's
// directories, the current directory and the XDG place.
std::string notFoundHint(const std::vector<std::string>& tried) {
  std::string places;
  for (size_t i = 0; i < tried.size(); ++i) {
    // The current directory, tried first without a path, comes again last.
    if (std::find(tried.begin(), tried.begin() + static_cast<std::ptrdiff_t>(i), tried[i]) !=
        tried.begin() + static_cast<std::ptrdiff_t>(i)) {
      continue;
    }
    places += (places.empty() ? "" : ", ") + displayPath(tried[i]);
  }
  return "YRN.CFG was not found: tried " + places;
}

}  // namespace

bool openConfiguration(std::string& configPath, feelog::TextFile& file, ConfigSearch& search) {
  std::string given = configPath;
  if (!given.empty()) given = addSeparator(given);

  // Every place is noted; the first that holds a file which cannot be read
  // also for the hint.
  const std::string here = addSeparator(currentDirectory());
  auto tried = [&search, &here](const Status& status, const std::string& path) {
    // A bare name is the current directory's.
    search.tried.push_back(path == kConfigName ? here + path : path);
    if (search.refused.empty()) search.refused = unreadableFileNote(path, status.error);
    return status.ok();
  };
  std::string opened;
  if (tried(openKnownTextFile(file, given + kConfigName, opened), given + kConfigName)) {
    configPath = given.empty()
                     ? addSeparator(currentDirectory()) + nameOf(opened)
                     : given;
    search.opened = given.empty() ? configPath : opened;
    return true;
  }
  if (!given.empty()) {
    // The path may name the file itself, under any name.
    given = dropLastChars(given, 1);
    if (!given.empty() && tried(openTextFile(file, given), given)) {
      configPath = given;
      search.opened = given;
      return true;
    }
  }
  std::string dir;
  const std::string pathValue = environmentValue("PATH");
  if (searchPath(pathValue, kConfigName, file.blocks, dir, opened)) {
    configPath = dir + nameOf(opened);
    search.opened = configPath;
    return true;
  }
  for (const std::string& element : searchedDirectories(pathValue)) {
    search.tried.push_back(element + kConfigName);
  }
  search.tried.push_back(here + kConfigName);
  // Last, where programs of today keep their configuration.
  if (const std::string xdg = xdgConfigHome(); !xdg.empty()) {
    const std::string path = xdg + "yrn/" + kConfigName;
    if (tried(openKnownTextFile(file, path, opened), path)) {
      configPath = opened;
      search.opened = opened;
      return true;
    }
  }
  configPath = given;
  return false;
}

void readConfiguration(Settings& settings, Console& console) {
  feelog::TextFile file;
  ConfigSearch search;
  if (!openConfiguration(settings.configPath, file, search)) {
    consoleLineEnd(console);
    consoleWriteLine(console,
                     "《 YRN.CFG が存在しません. 指定ﾃﾞｨﾚｸﾄﾘを確認して下さい 》");
    consoleLineEnd(console);
    if (!search.refused.empty()) consoleHint(console, search.refused);
    consoleHint(console, notFoundHint(search.tried));
    return;
  }
  ConfigReading reading;
  const bool utf8 = looksLikeUtf8Text(file);
  while (!textAtEnd(file)) {
    const ConfigurationLine line = readConfigurationLine(file, utf8);
    applyConfigurationLine(settings, line.text, line.raw, reading);
  }
  closeTextFile(file);
  reportDropped(console, reading);
  for (const ConfigWarning& warning : reading.warnings) {
    consoleHint(console, displayPath(search.opened) + ":" + std::to_string(warning.line) + ": " +
                             warning.text);
  }
}

}  // namespace yrn
