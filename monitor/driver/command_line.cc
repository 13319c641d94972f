#include "monitor/driver/command_line.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/completion.h"
#include "common/date.h"
#include "common/option_table.h"
#include "common/text.h"
#include "monitor/config/config_file.h"
#include "monitor/driver/options.h"
#include "platform/environment.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;

namespace {

using Argument = OptionArgument<OptionSetting>;

// Decides, from the -C options alone, whether and from where the
// configuration is read, and reads it: the last -C wins, -C- reads none,
// and without -C the YRN_CFG variable names the place.
void selectConfiguration(Settings& settings, Console& console,
                         const std::vector<std::string>& args) {
  bool read = true;
  std::optional<std::string_view> configValue;
  for (size_t at = 0; at < args.size();) {
    const Argument arg = readArgument(kOptions, args, at);
    at = arg.next;
    if (arg.kind != ArgumentKind::Option) continue;
    if (arg.option->setting == OptionSetting::NoConfigFile) {
      read = false;
    } else if (arg.option->setting == OptionSetting::ConfigFile) {
      read = true;
      configValue = arg.value;
    }
  }
  if (!read) return;
  if (configValue) {
    settings.configPath = std::string(*configValue);
  } else {
    settings.configPath = cutText(environmentValue("YRN_CFG"));
  }
  readConfiguration(settings, console);
}

std::optional<SplitMode> splitModeOf(std::string_view value) {
  if (value == "ask") return SplitMode::Ask;
  if (value == "yes") return SplitMode::Yes;
  if (value == "no") return SplitMode::No;
  return std::nullopt;
}

// The values an option of choices takes, as they are typed:
// "--split=ask, --split=yes or --split=no".
std::string choicesText(const Option& option) {
  const std::vector<std::string_view> choices = optionChoices(option.valueName);
  std::string text;
  for (size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += "--" + std::string(option.longName) + "=" + std::string(choices[i]);
  }
  return text;
}

std::string_view longNameOf(OptionSetting setting) {
  for (const Option& row : kOptions) {
    if (row.setting == setting && !row.longName.empty()) return row.longName;
  }
  return {};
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

// The seconds of --watch=SECONDS: a whole number, 1 to an hour.
std::optional<int> watchSecondsOf(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  const int seconds = digitsAt(text, 0, text.size());
  if (seconds < 1 || seconds > kLongestWatchSeconds) return std::nullopt;
  return seconds;
}

// The thresholds of --alert: percents from 1 to 1000 separated by ",",
// in ascending order, each once; 50, 80 and 100 without a value.
std::optional<std::vector<int32_t>> alertThresholdsOf(std::string_view value) {
  if (value.empty()) return std::vector<int32_t>{50, 80, 100};
  std::vector<int32_t> thresholds;
  for (;;) {
    const size_t comma = value.find(',');
    const std::string_view item = value.substr(0, comma);
    if (item.empty() || item.size() > 4) return std::nullopt;
    const int percent = digitsAt(item, 0, item.size());
    if (percent < 1 || percent > 1000) return std::nullopt;
    thresholds.push_back(percent);
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  std::sort(thresholds.begin(), thresholds.end());
  thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());
  return thresholds;
}

// Applies one option of the second walk; Help or Version end the reading.
// The values of --split and --date were checked before the run began.
CommandLineEnd applyOption(Settings& s, const Argument& arg) {
  const std::string_view value = arg.value;
  switch (arg.option->setting) {
    case OptionSetting::Budget: s.budget = textToNumber(value); break;
    case OptionSetting::BaseCharge: s.baseCharge = textToNumber(value); break;
    case OptionSetting::StartDay: s.startDay = static_cast<uint16_t>(textToNumber(value)); break;
    case OptionSetting::TaxRate: {
      const int32_t rate = textToNumber(value);
      s.taxRate = (rate >= 0 && rate <= 255) ? static_cast<uint8_t>(rate) : 3;
      break;
    }
    case OptionSetting::KeyWait: s.keyWait = switchedOn(value); break;
    case OptionSetting::EscDisplay: s.escDisplay = switchedOn(value); break;
    case OptionSetting::MonoDisplay: s.monoDisplay = true; break;
    case OptionSetting::ListUnregisteredNetworks: s.listUnregisteredNetworks = true; break;
    case OptionSetting::ListTeleJozuCalls: s.listTeleJozuCalls = true; break;
    case OptionSetting::ListFeeFiles: s.listFeeFiles = true; break;
    case OptionSetting::HelpScreen: return CommandLineEnd::Help;
    case OptionSetting::VersionScreen: return CommandLineEnd::Version;
    case OptionSetting::Json: s.jsonOutput = true; break;
    // --chart as the last argument asks for nothing.
    case OptionSetting::Chart:
      if (!arg.valueMissing) s.chartPath = std::string(value);
      break;
    case OptionSetting::MonthsTable: s.monthsTable = true; break;
    case OptionSetting::Oneline: s.onelineOutput = true; break;
    case OptionSetting::Alert: s.alertThresholds = *alertThresholdsOf(value); break;
    case OptionSetting::DaysTable: s.daysTable = true; break;
    case OptionSetting::CallsTable: s.callsTable = true; break;
    case OptionSetting::UnreadableTable: s.unreadableTable = true; break;
    case OptionSetting::Csv: s.csvOutput = true; break;
    case OptionSetting::SplitMode: s.splitMode = splitModeOf(value).value_or(s.splitMode); break;
    case OptionSetting::ConfigFile:    // taken in the first walk
    case OptionSetting::NoConfigFile:
    case OptionSetting::Moment:        // taken before the run
    case OptionSetting::Watch:
    case OptionSetting::HelpList:      // printed before the run
    case OptionSetting::VersionLine:
    case OptionSetting::Completion:
      break;
  }
  return CommandLineEnd::Run;
}

// The tables that replace the status screen, which combine only so:
// --months with --days, --calls with --unreadable; --csv writes one of
// them; --csv and --json are two forms of one output. Empty when the
// arguments ask for what can be written.
std::string tablesError(const std::vector<std::string>& args) {
  const auto holds = [&](OptionSetting s) { return holdsOption(kOptions, args, s); };
  const bool history = holds(OptionSetting::MonthsTable) || holds(OptionSetting::DaysTable);
  const bool calls = holds(OptionSetting::CallsTable);
  const bool unreadable = holds(OptionSetting::UnreadableTable);
  if (history && (calls || unreadable)) {
    return std::string(calls ? "--calls" : "--unreadable") +
           ": not with --months or --days (one kind of table at a time)";
  }
  if (!holds(OptionSetting::Csv)) return {};
  if (holds(OptionSetting::Json)) return "--csv: not with --json (one form at a time)";
  const int tables = holds(OptionSetting::MonthsTable) + holds(OptionSetting::DaysTable) +
                     calls + unreadable;
  if (tables == 0) return "--csv: give it the table to write: --calls, --unreadable, --days or --months";
  if (tables > 1) return "--csv: one table at a time (--calls, --unreadable, --days or --months)";
  return {};
}

// Each of --oneline and --alert takes the place of the screen, as --json,
// --months, --days, the tables and --csv do: two of them at once cannot
// both be had; nor can either with --watch.
std::string outputsClash(const std::vector<std::string>& args) {
  for (OptionSetting own : {OptionSetting::Oneline, OptionSetting::Alert}) {
    if (!holdsOption(kOptions, args, own)) continue;
    for (OptionSetting other : {OptionSetting::Json, OptionSetting::MonthsTable,
                                OptionSetting::DaysTable, OptionSetting::CallsTable,
                                OptionSetting::UnreadableTable, OptionSetting::Csv,
                                OptionSetting::Oneline, OptionSetting::Alert}) {
      if (other == own || !holdsOption(kOptions, args, other)) continue;
      return "--" + std::string(longNameOf(own)) + " and --" +
             std::string(longNameOf(other)) + " cannot be given together: each replaces the screen";
    }
    // Their lines are for a run that ends: a watch shows the screen or the
    // document again and again.
    if (holdsOption(kOptions, args, OptionSetting::Watch)) {
      return "--" + std::string(longNameOf(own)) +
             " and --watch cannot be given together: the watch shows the screen again";
    }
  }
  // The tables of the calls and of the unreadable lines are of one count.
  if (holdsOption(kOptions, args, OptionSetting::Watch)) {
    for (OptionSetting table : {OptionSetting::CallsTable, OptionSetting::UnreadableTable,
                                OptionSetting::Csv}) {
      if (!holdsOption(kOptions, args, table)) continue;
      return "--" + std::string(longNameOf(table)) +
             " and --watch cannot be given together: the watch shows the screen again";
    }
  }
  return {};
}

}  // namespace

EarlyOptions readEarlyOptions(const std::vector<std::string>& args) {
  EarlyOptions early;
  CommandLineSlips slips = commandLineSlips(kOptions, std::span(args), "yrn");
  early.hints = std::move(slips.hints);
  if (!slips.error.empty()) {
    early.error = std::move(slips.error);
    return early;
  }
  for (size_t at = 0; at < args.size();) {
    const Argument arg = readArgument(kOptions, args, at);
    const bool valueInNext = arg.next == at + 2;
    const std::string& typed = args[at];
    at = arg.next;
    if (arg.kind != ArgumentKind::Option) continue;
    const Option& option = *arg.option;
    // As typed: "--date=x" or "--date x".
    const std::string given = "--" + std::string(option.longName) +
                              (valueInNext ? " " : "=") + displayPath(arg.value);
    if (option.setting == OptionSetting::Moment) {
      const std::optional<LocalTime> moment = momentOf(arg.value);
      if (!moment) {
        early.error = given + ": not a date and time (YYYY-MM-DD or YYYY-MM-DDThh:mm)";
        return early;
      }
      early.dateGiven = true;
      early.moment = *moment;
    } else if (option.setting == OptionSetting::Watch) {
      early.watchSeconds = kDefaultWatchSeconds;
      // --watch alone looks every two seconds; "--watch=" says nothing.
      if (arg.value.empty() && typed.find('=') == std::string::npos) continue;
      const std::optional<int> seconds = watchSecondsOf(arg.value);
      if (!seconds) {
        early.error = displayPath(typed) +
                      ": the interval is a whole number of seconds, 1 to " +
                      std::to_string(kLongestWatchSeconds);
        return early;
      }
      early.watchSeconds = *seconds;
    } else if (option.setting == OptionSetting::SplitMode && !splitModeOf(arg.value)) {
      early.error = given + ": the split is " + choicesText(option);
      return early;
    } else if (option.setting == OptionSetting::Completion && !shellNamed(arg.value)) {
      early.error = given + ": the shell is " + choicesText(option);
      return early;
    } else if (option.setting == OptionSetting::Alert &&
               (!alertThresholdsOf(arg.value) ||
                (arg.value.empty() && typed.find('=') != std::string::npos))) {
      early.error = displayPath(typed) +
                    ": the thresholds are percents of the budget from 1 to 1000, as --alert=50,80,100";
      return early;
    }
  }
  early.error = outputsClash(args);
  if (early.error.empty()) early.error = tablesError(args);
  return early;
}

bool asksForJson(const std::vector<std::string>& args) {
  return holdsOption(kOptions, args, OptionSetting::Json);
}

bool asksForCsv(const std::vector<std::string>& args) {
  return holdsOption(kOptions, args, OptionSetting::Csv);
}

bool asksForHelpList(const std::vector<std::string>& args) {
  return holdsOption(kOptions, args, OptionSetting::HelpList);
}

bool asksForVersionLine(const std::vector<std::string>& args) {
  return holdsOption(kOptions, args, OptionSetting::VersionLine);
}

bool holdsScreenOutput(const std::vector<std::string>& args) {
  for (OptionSetting output : {OptionSetting::Json, OptionSetting::Oneline, OptionSetting::Alert}) {
    if (holdsOption(kOptions, args, output)) return true;
  }
  return false;
}

std::optional<Shell> asksForCompletion(const std::vector<std::string>& args) {
  std::optional<Shell> shell;
  for (size_t at = 0; at < args.size();) {
    const Argument arg = readArgument(kOptions, args, at);
    at = arg.next;
    if (arg.kind == ArgumentKind::Option && arg.option->setting == OptionSetting::Completion) {
      shell = shellNamed(arg.value);
    }
  }
  return shell;
}

bool showsProgress(const std::vector<std::string>& args) {
  for (OptionSetting table : {OptionSetting::Json, OptionSetting::MonthsTable,
                              OptionSetting::DaysTable, OptionSetting::CallsTable,
                              OptionSetting::UnreadableTable, OptionSetting::Csv,
                              OptionSetting::Oneline, OptionSetting::Alert}) {
    if (holdsOption(kOptions, args, table)) return false;
  }
  return true;
}

CommandLineEnd readCommandLine(Settings& settings, Console& console,
                               const std::vector<std::string>& args) {
  selectConfiguration(settings, console, args);

  std::vector<std::string>& paths = settings.feeFilePaths;
  bool firstPath = true;
  uint16_t droppedPaths = 0;
  for (size_t at = 0; at < args.size();) {
    const Argument arg = readArgument(kOptions, args, at);
    const std::string& given = args[at];
    at = arg.next;
    if (arg.kind == ArgumentKind::Option) {
      const CommandLineEnd end = applyOption(settings, arg);
      if (end != CommandLineEnd::Run) return end;
      continue;
    }
    // An option letter of no row is ignored, as is a lone "-".
    if (arg.kind == ArgumentKind::Unknown) continue;
    // No shell passes an empty argument by accident; it names no file.
    if (given.empty()) continue;
    if (firstPath) {
      // Paths of the command line replace those of *入力ﾌｧｲﾙ.
      paths.clear();
      firstPath = false;
    }
    if (paths.size() >= kMaxFeeFiles) {
      droppedPaths++;
      continue;
    }
    // A path is the system's bytes, never cut.
    paths.push_back(given);
  }
  // A document or a line for another program: nothing may wait for the user.
  if (settings.jsonOutput || settings.csvOutput || settings.onelineOutput ||
      !settings.alertThresholds.empty()) {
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
