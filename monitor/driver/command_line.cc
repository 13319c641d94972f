#include "monitor/driver/command_line.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/date.h"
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

constexpr std::string_view kSplitOption = "--split=";
constexpr std::string_view kDateOption = "--date=";

std::optional<SplitMode> splitModeOf(std::string_view value) {
  if (value == "ask") return SplitMode::Ask;
  if (value == "yes") return SplitMode::Yes;
  if (value == "no") return SplitMode::No;
  return std::nullopt;
}

// The number of `count` digits at `at`, or -1 when any is no digit.
int digitsAt(std::string_view text, size_t at, size_t count) {
  int n = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

// YYYY-MM-DD or YYYY-MM-DDThh:mm, naming a day of the calendar and a time
// of the day.
std::optional<LocalTime> momentOf(std::string_view text) {
  if (text.size() != 10 && text.size() != 16) return std::nullopt;
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalTime t;
  t.year = digitsAt(text, 0, 4);
  t.month = digitsAt(text, 5, 2);
  t.day = digitsAt(text, 8, 2);
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > daysInMonth(t.year, t.month)) {
    return std::nullopt;
  }
  if (text.size() == 10) return t;
  if (text[10] != 'T' || text[13] != ':') return std::nullopt;
  t.hour = digitsAt(text, 11, 2);
  const int minute = digitsAt(text, 14, 2);
  if (t.hour < 0 || t.hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return t;
}

// The long options; any other "--" argument is an option of the letter
// "-", which is ignored. The values of --split and --date were checked
// before the run began.
CommandLineEnd applyLongOption(Settings& s, const std::string& option) {
  if (option == "--version") return CommandLineEnd::Version;
  if (option == "--json") s.jsonOutput = true;
  if (option == "--months") s.monthsTable = true;
  if (option == "--days") s.daysTable = true;
  if (option.starts_with(kSplitOption)) {
    s.splitMode = splitModeOf(std::string_view(option).substr(kSplitOption.size()))
                      .value_or(s.splitMode);
  }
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
    if (args[i] == "--chart" || args[i] == "--date") ++i;  // their values may be anything
    else if (args[i] == option) return true;
  }
  return false;
}

}  // namespace

EarlyOptions readEarlyOptions(const std::vector<std::string>& args) {
  EarlyOptions early;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--chart") {
      ++i;
      continue;
    }
    std::optional<std::string> date;
    if (arg == "--date") {
      date = i + 1 < args.size() ? args[++i] : "";
    } else if (arg.starts_with(kDateOption)) {
      date = arg.substr(kDateOption.size());
    }
    if (date) {
      const std::optional<LocalTime> moment = momentOf(*date);
      if (!moment) {
        early.error = "yrn: --date " + *date +
                      ": not a date and time (YYYY-MM-DD or YYYY-MM-DDThh:mm)";
        return early;
      }
      early.dateGiven = true;
      early.moment = *moment;
    } else if (arg == "--split" ||
               (arg.starts_with(kSplitOption) &&
                !splitModeOf(std::string_view(arg).substr(kSplitOption.size())))) {
      early.error = "yrn: " + arg + ": the split is --split=ask, --split=yes or --split=no";
      return early;
    }
  }
  return early;
}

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
    // "--date MOMENT" set the moment of the run before anything else ran.
    if (given[i] == "--date") {
      ++i;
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
