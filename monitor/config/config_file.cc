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

namespace {

constexpr const char* kConfigName = "YRN.CFG";

// The last part of a path: the name a directory search actually opened,
// which may differ from kConfigName in the case of its letters.
std::string baseName(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The lines that found their store full, one notice each, below the
// progress line.
void reportDropped(Monitor& m, const ConfigReading& reading) {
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
  consoleLineEnd(m.console);
  for (const std::string& notice : notices) {
    consoleWriteLine(m.console, notice);
  }
  consoleLineEnd(m.console);
}

}  // namespace

bool openConfiguration(std::string& configPath, TextReader& file) {
  std::string given = configPath;
  if (!given.empty()) given = addSeparator(given);

  std::string opened;
  if (openKnownTextFile(file, given + kConfigName, opened)) {
    configPath = given.empty()
                     ? addSeparator(currentDirectory()) + baseName(opened)
                     : given;
    return true;
  }
  if (!given.empty()) {
    // The path may name the file itself, under any name.
    given = dropLastChars(given, 1);
    if (!given.empty() && openTextFile(file, given)) {
      configPath = given;
      return true;
    }
  }
  std::string dir;
  if (searchPath(environmentValue("PATH"), kConfigName, file, dir, opened)) {
    configPath = dir + baseName(opened);
    return true;
  }
  configPath = given;
  return false;
}

void readConfiguration(Monitor& m) {
  TextReader file;
  if (!openConfiguration(m.settings.configPath, file)) {
    consoleLineEnd(m.console);
    consoleWriteLine(m.console,
                     "《 YRN.CFG が存在しません. 指定ﾃﾞｨﾚｸﾄﾘを確認して下さい 》");
    consoleLineEnd(m.console);
    return;
  }
  ConfigReading reading;
  const bool utf8 = looksLikeUtf8Text(file);
  while (!textAtEnd(file)) {
    const std::string line = readConfigurationLine(file, utf8);
    applyConfigurationLine(m, line, reading);
  }
  closeTextFile(file);
  reportDropped(m, reading);
}

}  // namespace yrn
