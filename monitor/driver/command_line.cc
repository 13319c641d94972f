#include "monitor/driver/command_line.h"

#include <cstdint>
#include <string>

#include "common/path.h"
#include "common/text.h"
#include "monitor/config/config_file.h"
#include "platform/environment.h"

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
void selectConfiguration(Settings& settings, Console& console,
                         const std::vector<std::string>& args) {
  bool read = true;
  const std::string* configArg = nullptr;
  for (const std::string& arg : args) {
    if (!isOptionArgument(arg)) continue;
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
    settings.configPath = configArg->substr(2);
  } else {
    settings.configPath = cutText(environmentValue("YRN_CFG"));
  }
  readConfiguration(settings, console);
}

bool isOff(const std::string& option) {
  return option.size() >= 3 && option[2] == '-';
}

// The long options; any other "--" argument is an option of the letter
// "-", which is ignored.
CommandLineEnd applyLongOption(Settings& s, const std::string& option) {
  if (option == "--version") return CommandLineEnd::Version;
  if (option == "--json") s.jsonOutput = true;
  return CommandLineEnd::Run;
}

// Applies one option; Help or Version end the reading.
CommandLineEnd applyOption(Settings& s, const std::string& option) {
  if (option.size() < 2) return CommandLineEnd::Run;  // a lone "-" or "/"
  if (option.compare(0, 2, "--") == 0) return applyLongOption(s, option);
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
    case '?': return CommandLineEnd::Help;
    case '!': return CommandLineEnd::Version;
    default: break;  // -C was taken in the first walk; others are ignored
  }
  return CommandLineEnd::Run;
}

}  // namespace

namespace {

bool holdsLongOption(const std::vector<std::string>& args, const char* option) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--chart") ++i;  // its FILE may be called anything
    else if (args[i] == option) return true;
  }
  return false;
}

}  // namespace

bool asksForJson(const std::vector<std::string>& args) {
  return holdsLongOption(args, "--json");
}

bool asksForHelpList(const std::vector<std::string>& args) {
  return holdsLongOption(args, "--help");
}

CommandLineEnd readCommandLine(Settings& settings, Console& console,
                               const std::vector<std::string>& given) {
  std::vector<std::string> args;
  args.reserve(given.size());
  for (size_t i = 0; i < given.size(); ++i) {
    // "--chart FILE" is taken here, so that FILE is neither an option nor a
    // fee-log path; without a FILE it asks for nothing.
    if (given[i] == "--chart") {
      if (i + 1 < given.size()) settings.chartPath = given[++i];
      continue;
    }
    // A path is the system's bytes, never cut.
    args.push_back(given[i]);
  }

  selectConfiguration(settings, console, args);

  std::vector<std::string>& paths = settings.feeFilePaths;
  bool firstPath = true;
  uint16_t droppedPaths = 0;
  CommandLineEnd end = CommandLineEnd::Run;
  for (const std::string& arg : args) {
    if (isOptionArgument(arg)) {
      end = applyOption(settings, arg);
      if (end != CommandLineEnd::Run) break;
      continue;
    }
    // No shell passes an empty argument by accident; it names no file.
    if (arg.empty()) continue;
    if (firstPath) {
      // Paths of the command line replace those of *入力ﾌｧｲﾙ.
      paths.clear();
      firstPath = false;
    }
    if (paths.size() >= kMaxFeeFiles) {
      droppedPaths++;
      continue;
    }
    paths.push_back(arg);
  }
  if (end != CommandLineEnd::Run) return end;
  // A document for another program: nothing may wait for the user.
  if (settings.jsonOutput) {
    settings.keyWait = false;
    settings.noQuestions = true;
  }
  if (droppedPaths != 0) {
    consoleLineEnd(console);
    consoleWriteLine(console, "《 料金FILEは20個までです. 以降の " +
                                  std::to_string(droppedPaths) +
                                  " 個のpathは無視しました 》");
    consoleLineEnd(console);
  }
  return CommandLineEnd::Run;
}

}  // namespace yrn
