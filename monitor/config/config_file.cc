#include "monitor/config/config_file.h"

#include <string>
#include <vector>

#include "common/path.h"
#include "common/text.h"
#include "monitor/config/config_encoding.h"
#include "monitor/config/config_line.h"
#include "platform/console.h"
#include "platform/environment.h"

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

}  // namespace

bool openConfiguration(std::string& configPath, feelog::TextFile& file, std::string& refused) {
  std::string given = configPath;
  if (!given.empty()) given = addSeparator(given);

  // The first place that holds a file which cannot be read, for the hint.
  auto tried = [&refused](const Status& status, const std::string& path) {
    if (refused.empty()) refused = unreadableFileNote(path, status.error);
    return status.ok();
  };
  std::string opened;
  if (tried(openKnownTextFile(file, given + kConfigName, opened), given + kConfigName)) {
    configPath = given.empty()
                     ? addSeparator(currentDirectory()) + nameOf(opened)
                     : given;
    return true;
  }
  if (!given.empty()) {
    // The path may name the file itself, under any name.
    given = dropLastChars(given, 1);
    if (!given.empty() && tried(openTextFile(file, given), given)) {
      configPath = given;
      return true;
    }
  }
  std::string dir;
  if (searchPath(environmentValue("PATH"), kConfigName, file.blocks, dir, opened)) {
    configPath = dir + nameOf(opened);
    return true;
  }
  // Last, where programs of today keep their configuration.
  if (const std::string xdg = xdgConfigHome(); !xdg.empty()) {
    const std::string path = xdg + "yrn/" + kConfigName;
    if (tried(openKnownTextFile(file, path, opened), path)) {
      configPath = opened;
      return true;
    }
  }
  configPath = given;
  return false;
}

void readConfiguration(Settings& settings, Console& console) {
  feelog::TextFile file;
  std::string refused;
  if (!openConfiguration(settings.configPath, file, refused)) {
    consoleLineEnd(console);
    consoleWriteLine(console,
                     "《 YRN.CFG が存在しません. 指定ﾃﾞｨﾚｸﾄﾘを確認して下さい 》");
    consoleLineEnd(console);
    if (!refused.empty()) consoleHint(console, refused);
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
}

}  // namespace yrn
