#include "monitor/driver/command_line.h"

#include <cstdint>
#include <string>

#include "common/text.h"
#include "monitor/config/config_file.h"
#include "monitor/driver/help_screen.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace yrn {
using namespace common;

namespace {

// The second and third bytes of an option, upper-cased.
std::string letterAndValueStart(const std::string& option) {
  return toUpperSjis(option.substr(1, 2));
}

// Decides, from the -C options alone, whether and from where the
// configuration is read, and reads it: the last -C wins, -C- reads none,
// and without -C the YRN_CFG variable names the place.
void selectConfiguration(Monitor& m, const std::vector<std::string>& args) {
  bool read = true;
  const std::string* configArg = nullptr;
  for (const std::string& arg : args) {
    if (!isOption(arg)) continue;
    const std::string head = letterAndValueStart(arg);
    if (head == "C-") {
      read = false;
    } else if (!head.empty() && head[0] == 'C') {
      read = true;
      configArg = &arg;
    }
  }
  if (!read) return;
  if (configArg != nullptr) {
    m.settings.configPath = configArg->substr(2);
  } else {
    m.settings.configPath = cutText(environmentValue("YRN_CFG"));
  }
  readConfiguration(m);
}

bool isOff(const std::string& option) {
  return option.size() >= 3 && option[2] == '-';
}

// The long options; any other "--" argument is an option of the letter
// "-", which is ignored. False when it ended the run.
bool applyLongOption(Monitor& m, const std::string& option) {
  if (option == "--help") {
    printHelpScreen(m.console);
    endRun(m.run, 0);
    return false;
  }
  if (option == "--version") {
    printVersionScreen(m.console);
    endRun(m.run, 0);
    return false;
  }
  if (option == "--json") m.settings.jsonOutput = true;
  return true;
}

// Applies one option; false when it ended the run.
bool applyOption(Monitor& m, const std::string& option) {
  Settings& s = m.settings;
  if (option.size() < 2) return true;  // a lone "-" or "/"
  if (option.compare(0, 2, "--") == 0) return applyLongOption(m, option);
  const std::string letter = toUpperSjis(option.substr(1, 1));
  const std::string value = option.substr(2);
  switch (letter[0]) {
    case 'D': s.startDay = static_cast<uint16_t>(textToNumber(value)); break;
    case 'M': s.budget = textToNumber(value); break;
    case 'B': s.baseCharge = textToNumber(value); break;
    case 'T': {
      const int32_t rate = textToNumber(value);
      s.taxRate = (rate >= 0 && rate <= 255) ? static_cast<uint8_t>(rate) : 3;
      break;
    }
    case 'K': s.keyWait = !isOff(option); break;
    case 'P': s.escDisplay = !isOff(option); break;
    case 'L': s.monoDisplay = true; break;
    case '1': s.listUnregisteredNetworks = true; break;
    case '2': s.listTeleJozuCalls = true; break;
    case '3': s.listFeeFiles = true; break;
    case 'H':
    case '?':
      printHelpScreen(m.console);
      endRun(m.run, 0);
      return false;
    case '!':
      printVersionScreen(m.console);
      endRun(m.run, 0);
      return false;
    default: break;  // -C was taken in the first walk; others are ignored
  }
  return true;
}

}  // namespace

bool isOption(const std::string& arg) {
  if (arg.empty()) return false;
  if (arg[0] == '-') return true;
  if (arg[0] != '/') return false;
  return arg.find('/', 1) == std::string::npos && !pathExists(arg);
}

bool asksForJson(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--chart") ++i;  // its FILE may be called anything
    else if (args[i] == "--json") return true;
  }
  return false;
}

void readCommandLine(Monitor& m, const std::vector<std::string>& given) {
  std::vector<std::string> args;
  args.reserve(given.size());
  for (size_t i = 0; i < given.size(); ++i) {
    // "--chart FILE" is taken here, so that FILE is neither an option nor a
    // fee-log path; without a FILE it asks for nothing.
    if (given[i] == "--chart") {
      if (i + 1 < given.size()) m.settings.chartPath = given[++i];
      continue;
    }
    args.push_back(cutText(given[i]));
  }

  selectConfiguration(m, args);

  FeeFileList& files = m.settings.feeFiles;
  bool firstPath = true;
  uint16_t droppedPaths = 0;
  for (const std::string& arg : args) {
    if (isOption(arg)) {
      if (!applyOption(m, arg)) return;
      continue;
    }
    // No shell passes an empty argument by accident; it names no file.
    if (arg.empty()) continue;
    if (firstPath) {
      // Paths of the command line replace those of *入力ﾌｧｲﾙ.
      files = FeeFileList();
      firstPath = false;
    }
    if (files.count >= kMaxFeeFiles) {
      droppedPaths++;
      continue;
    }
    files.count++;
    files.entries[files.count].path = arg;
  }
  // A document for another program: nothing may wait for the user.
  if (m.settings.jsonOutput) {
    m.settings.keyWait = false;
    m.settings.noQuestions = true;
  }
  if (droppedPaths != 0) {
    consoleLineEnd(m.console);
    consoleWriteLine(m.console, "《 料金FILEは20個までです. 以降の " +
                                    std::to_string(droppedPaths) +
                                    " 個のpathは無視しました 》");
    consoleLineEnd(m.console);
  }
}

}  // namespace yrn
