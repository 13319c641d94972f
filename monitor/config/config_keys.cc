#include "monitor/config/config_keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/path.h"
#include "common/text.h"
#include "monitor/config/key_spelling.h"
#include "platform/output_text.h"

namespace yrn {

using namespace common;

namespace {

// A key line as it is read, in Shift-JIS, and as the file holds it: a path
// value is the system's bytes, so it is taken from the second.
struct KeyLine {
  std::string_view key;  // as the table writes it
  std::string_view text;
  std::string_view raw;
  // A number's value with its thousands commas and its 円 taken off, when
  // the line is read so.
  std::optional<std::string> number;
  int firstBand = 2;  // the field of a band key's first number
};

using KeyAction = void (*)(Settings& settings, const KeyLine& line,
                           ConfigReading& reading);

// What a key's value is, for telling a line that reads well from one that
// does not, and for showing how a line was read.
enum class ValueKind { Number, StartDay, Switch, Text, Path, Command, Bands };

struct KeyRule {
  const char* key;
  KeyAction apply;
  ValueKind kind;
};

std::string valueOf(const KeyLine& line) { return fieldOf(line.text, 3); }

std::string pathValueOf(const KeyLine& line) { return fieldOf(line.raw, 3); }

std::string numberOf(const KeyLine& line) {
  return line.number ? *line.number : valueOf(line);
}

// Numbers of the file are 16-bit: only the low 16 bits count, unsigned.
uint16_t number16(std::string_view value) {
  return static_cast<uint16_t>(textToNumber(value));
}

// A whole number as textToNumber reads one: leading blanks, then a sign
// and decimal digits, or "$" and hexadecimal digits, and nothing after.
// Its value, 64-bit (enough for any such text of a line), in `value`.
bool isWholeNumber(std::string_view text, int64_t* value = nullptr) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  int base = 10;
  bool negative = false;
  if (text[i] == '$') {
    base = 16;
    ++i;
  } else if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  int64_t n = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit = c >= '0' && c <= '9' ? c - '0' : -1;
    if (base == 16 && digit < 0 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) {
      digit = (c | 0x20) - 'a' + 10;
    }
    if (digit < 0) return false;
    if (n < (int64_t{1} << 40)) n = n * base + digit;  // beyond that, out of range alike
  }
  if (value != nullptr) *value = negative ? -n : n;
  return true;
}

// "4/15": one or two digits, "/", one or two digits.
bool isMonthDay(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view month = text.substr(0, slash), day = text.substr(slash + 1);
  auto digits = [](std::string_view t) {
    return !t.empty() && t.size() <= 2 && t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return digits(month) && digits(day);
}

// A number as it is written by hand: "9,000", "9000円", "9,000円" give
// "9000". Anything else is given back as it is.
std::string plainNumber(std::string_view text) {
  constexpr std::string_view kYen = "円";
  if (text.ends_with(kYen)) text.remove_suffix(kYen.size());
  std::string digits;
  size_t group = 0;  // digits since the last comma
  bool comma = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') {
      // Thousands: 1 to 3 digits before the first comma, 3 between.
      if (group == 0 || group > 3 || (comma && group != 3)) return std::string(text);
      comma = true;
      group = 0;
    } else if (c >= '0' && c <= '9') {
      digits += c;
      ++group;
    } else if (i == 0 && (c == '-' || c == '+')) {
      digits += c;
    } else {
      return std::string(text);
    }
  }
  if (comma && group != 3) return std::string(text);
  return digits;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The warning of a value that is no number: what was taken instead.
void warnNoNumber(ConfigReading& reading, const KeyLine& line, std::string_view value,
                  const std::string& taken) {
  warnAboutLine(reading, (value.empty() ? std::string(line.key) + " has no value"
                                        : quoted(value) + " is no whole number") +
                             ": " + taken);
}

void warnOutOfRange(ConfigReading& reading, const KeyLine& line, std::string_view value,
                    const std::string& range, const std::string& taken) {
  warnAboutLine(reading, std::string(line.key) + " " + std::string(value) +
                             " is out of range (" + range + "): " + taken);
}

// Says what a number key made of a value that is no number or lies outside
// `low` to `high`: the number taken, and for a 0 that leaves the setting
// alone, what it stays.
void checkNumber(ConfigReading& reading, const KeyLine& line, std::string_view value,
                 int64_t low, int64_t high, int64_t taken, const std::string& zeroLeaves) {
  std::string result = "taken as " + std::to_string(taken);
  if (taken == 0 && !zeroLeaves.empty()) result += ", " + zeroLeaves;
  int64_t n = 0;
  if (!isWholeNumber(value, &n)) {
    warnNoNumber(reading, line, value, result);
  } else if (n < low || n > high) {
    warnOutOfRange(reading, line, value,
                   std::to_string(low) + " to " + std::to_string(high), result);
  }
}

// An empty value leaves the switch alone; "NO" (any case) turns it off and
// every other value on.
void applySwitch(bool& flag, std::string_view value) {
  if (!value.empty()) flag = toUpperSjis(value) != "NO";
}

std::string lastTwoBytes(const std::string& text) {
  return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

// A directory key: the value with its separator, or the current directory.
// A second line of the key replaces the first, with a warning.
void applyDirectory(std::optional<std::string>& dir, int& givenAt, const KeyLine& line,
                    ConfigReading& reading) {
  const std::string value = pathValueOf(line);
  auto shown = [](const std::string& d) {
    return d.empty() ? std::string("the current directory") : displayPath(d);
  };
  const std::string next = value.empty() ? std::string() : addSeparator(value);
  if (givenAt != 0) {
    warnAboutLine(reading, std::string(line.key) + " is given a second time: " + shown(next) +
                               " replaces " + shown(dir.value_or("")) + " of line " +
                               std::to_string(givenAt));
  }
  dir = next;
  givenAt = reading.lineNumber;
}

template <bool Settings::*flag>
void settingSwitch(Settings& settings, const KeyLine& line, ConfigReading&) {
  applySwitch(settings.*flag, valueOf(line));
}

// Acts only while the setting is still off, so that the first line that
// turns it on wins.
template <bool Settings::*flag>
void settingSwitchWhileOff(Settings& settings, const KeyLine& line, ConfigReading&) {
  if (!(settings.*flag)) applySwitch(settings.*flag, valueOf(line));
}

template <bool DisplaySwitches::*flag>
void displaySwitch(Settings& settings, const KeyLine& line, ConfigReading&) {
  applySwitch(settings.displaySwitches.*flag, valueOf(line));
}

template <size_t plan>
void teleJozuTable(Settings& settings, const KeyLine& line, ConfigReading&) {
  applySwitch(settings.teleJozuTables[plan], valueOf(line));
}

template <size_t plan>
void teleWiseTable(Settings& settings, const KeyLine& line, ConfigReading&) {
  applySwitch(settings.teleWiseTables[plan], valueOf(line));
}

// Daytime, night and late night from fields 2 to 4; "180秒" reads as 180.
template <size_t band>
void bandUnits(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  static constexpr const char* kBands[] = {"daytime", "night", "late-night"};
  std::string faults;
  for (size_t i = 0; i < 3; ++i) {
    const std::string field = fieldOf(line.text, line.firstBand + static_cast<int>(i));
    const std::string digits = digitsOnly(field);
    const uint16_t value = number16(digits);
    settings.bandUnitTenths[band][i] = value;
    std::string fault;
    int64_t n = 0;
    if (field.empty()) {
      fault = std::string("no ") + kBands[i] + " number";
    } else if (digits.empty()) {
      fault = quoted(field) + " is no number";
    } else if (!isWholeNumber(digits, &n) || n > 65535) {
      fault = quoted(field) + " is out of range (0 to 65535)";
    }
    if (!fault.empty()) faults += (faults.empty() ? "" : ", ") + fault;
  }
  if (faults.empty()) return;
  const auto& units = settings.bandUnitTenths[band];
  warnAboutLine(reading, std::string(line.key) + ": " + faults + "; read as " +
                             std::to_string(units[0]) + " " + std::to_string(units[1]) + " " +
                             std::to_string(units[2]));
}

constexpr const char* kZeroLeavesIt = "which leaves the setting as it is";

void budgetKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = numberOf(line);
  const uint16_t n = number16(value);
  checkNumber(reading, line, value, 0, 65535, n, kZeroLeavesIt);
  if (settings.budget == 5000 && n != 0) settings.budget = n;
}

void baseChargeKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = numberOf(line);
  const uint16_t n = number16(value);
  checkNumber(reading, line, value, 0, 65535, n, kZeroLeavesIt);
  if (settings.baseCharge == 0 && n != 0) settings.baseCharge = n;
}

// A day of the month (one or two bytes, also 0), or an explicit start date
// month/day kept as "mm/dd".
void startDayKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = numberOf(line);
  if (value.size() <= 2) {
    settings.startDay = number16(value);
    checkNumber(reading, line, value, 1, 31, settings.startDay, "");
    return;
  }
  if (!isMonthDay(value)) {
    warnAboutLine(reading, quoted(value) + " is no day (1 to 31) nor month/day (4/15)");
  }
  if (settings.startDates.size() >= kMaxStartDates) {
    reading.droppedStartDates++;
    return;
  }
  const size_t slash = value.find('/');
  const std::string month = value.substr(0, slash);
  const std::string day =
      slash == std::string::npos ? std::string() : value.substr(slash + 1);
  settings.startDates.push_back(lastTwoBytes("0" + month) + "/" +
                                  lastTwoBytes("0" + day));
}

void splitDayKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = numberOf(line);
  const uint16_t n = number16(value);
  const uint8_t day = static_cast<uint8_t>(n);
  // 0 leaves the split day to the start day of the period.
  checkNumber(reading, line, value, 0, 31, day, kZeroLeavesIt);
  if (n != 0) settings.splitDay = day;
}

void taxKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = numberOf(line);
  const uint16_t rate = number16(value);
  int64_t n = 0;
  if (!isWholeNumber(value, &n)) {
    warnNoNumber(reading, line, value,
                 value.empty() ? "the tax rate is left as it is" : "taken as 0");
  } else if (n < 0 || n > 255) {
    warnOutOfRange(reading, line, value, "0 to 255", "the tax rate is left as it is");
  }
  if (settings.taxRate == 3 && !value.empty() && rate <= 255) {
    settings.taxRate = static_cast<uint8_t>(rate);
  }
}

void connectTimeKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = numberOf(line);
  settings.connectAllowance = static_cast<uint8_t>(textToNumber(value));
  checkNumber(reading, line, value, 0, 255, settings.connectAllowance, "");
}

void feeFileKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = pathValueOf(line);
  if (value.empty()) return;
  if (settings.feeFilePaths.size() >= kMaxFeeFiles) {
    reading.droppedFeeFiles++;
    return;
  }
  settings.feeFilePaths.push_back(value);
}

// The divider command's fields: every field from the third up to the first
// empty one.
std::vector<std::string> commandFields(const KeyLine& line) {
  std::vector<std::string> fields;
  for (int n = 3;; ++n) {
    std::string field = fieldOf(line.raw, n);
    if (field.empty()) break;
    fields.push_back(std::move(field));
  }
  return fields;
}

std::string joinedFields(const std::vector<std::string>& fields) {
  std::string joined;
  for (const std::string& field : fields) {
    if (!joined.empty()) joined += ' ';
    joined += field;
  }
  return joined;
}

// The divider's command. The pieces are kept apart as well, so that the
// divider can be started with one argument per field and a quoted blank
// never splits a path. A second command replaces the first, with a warning.
void dividerKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  std::vector<std::string> fields = commandFields(line);
  if (fields.empty()) return;
  const std::string joined = joinedFields(fields);
  if (reading.dividerLine != 0) {
    warnAboutLine(reading, std::string(line.key) + " is given a second time: " +
                               displayPath(joined) + " replaces " +
                               displayPath(joinedFields(settings.dividerCommandFields)) +
                               " of line " + std::to_string(reading.dividerLine));
  }
  reading.dividerLine = reading.lineNumber;
  settings.dividerCommand = cutText(joined);
  settings.dividerCommandFields = std::move(fields);
}

void reportDirKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  applyDirectory(settings.reportDir, reading.reportDirLine, line, reading);
}

void splitDirKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  applyDirectory(settings.splitDir, reading.splitDirLine, line, reading);
}

void holidayKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const std::string value = valueOf(line);
  if (!value.empty()) {
    settings.extraHolidays = cutText(settings.extraHolidays + value + ";");
  }
}

void teleJozuPlanKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = valueOf(line);
  if (value.empty()) return;
  const bool known =
      value == "2000" || value == "3000" || value == "5000" || value == "8000";
  if (!known) {
    warnAboutLine(reading, quoted(value) +
                               " is no TeleJozu plan (2000, 3000, 5000, 8000): 2000 taken");
  }
  settings.teleJozuPlan = known ? value : "2000";
}

void teleWisePlanKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = valueOf(line);
  if (value.empty()) return;
  const bool known = value == "10" || value == "15";
  if (!known) warnAboutLine(reading, quoted(value) + " is no TeleWise plan (10, 15): none taken");
  settings.teleWisePlan = known ? value : "";
}

// Only "YES" turns the notice on; any other value turns it off.
void badDataKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const std::string value = valueOf(line);
  if (!value.empty()) settings.showBadData = toUpperSjis(value) == "YES";
}


const KeyRule kKeyRules[] = {
    {"*目標額", budgetKey, ValueKind::Number},
    {"*基本料金", baseChargeKey, ValueKind::Number},
    {"*集計開始日", startDayKey, ValueKind::StartDay},
    {"*分割開始日", splitDayKey, ValueKind::Number},
    {"*消費税", taxKey, ValueKind::Number},
    {"*接続時間", connectTimeKey, ValueKind::Number},
    {"*入力待ち", settingSwitchWhileOff<&Settings::keyWait>, ValueKind::Switch},
    {"*その他の課金", settingSwitchWhileOff<&Settings::showOtherCharges>, ValueKind::Switch},
    {"*他課金の合算", settingSwitchWhileOff<&Settings::sumOtherCharges>, ValueKind::Switch},
    {"*液晶MODE", settingSwitchWhileOff<&Settings::monoDisplay>, ValueKind::Switch},
    {"*通話可能", settingSwitch<&Settings::showCallableTime>, ValueKind::Switch},
    {"*入力ﾌｧｲﾙ", feeFileKey, ValueKind::Path},
    {"*Parvox", dividerKey, ValueKind::Command},
    {"*集計結果", reportDirKey, ValueKind::Path},
    {"*分割FILE", splitDirKey, ValueKind::Path},
    {"*臨時休日", holidayKey, ValueKind::Text},
    {"*加入ﾃﾚｼﾞｮｰｽﾞ", teleJozuPlanKey, ValueKind::Text},
    {"*加入ﾃﾚﾜｲｽﾞ", teleWisePlanKey, ValueKind::Text},
    {"*表示[ｱｸｾｽ回数]", displaySwitch<&DisplaySwitches::showAccessCount>, ValueKind::Switch},
    {"*表示[ESC使用]", settingSwitch<&Settings::escDisplay>, ValueKind::Switch},
    {"*表示[月間目標額]", displaySwitch<&DisplaySwitches::showBudget>, ValueKind::Switch},
    {"*表示[基本料金]", displaySwitch<&DisplaySwitches::showBaseCharge>, ValueKind::Switch},
    {"*表示[消費税額]", displaySwitch<&DisplaySwitches::showTax>, ValueKind::Switch},
    {"*表示[利用総額]", displaySwitch<&DisplaySwitches::showTotal>, ValueKind::Switch},
    {"*表示[明日限度額]", displaySwitch<&DisplaySwitches::showTomorrowLimit>, ValueKind::Switch},
    {"*表示[月間予想額]", displaySwitch<&DisplaySwitches::showForecast>, ValueKind::Switch},
    {"*表示[本日限度額]", displaySwitch<&DisplaySwitches::showTodayLimit>, ValueKind::Switch},
    {"*表示[本日利用額]", displaySwitch<&DisplaySwitches::showTodayUsage>, ValueKind::Switch},
    {"*表示[TJ利用総額]", displaySwitch<&DisplaySwitches::showTeleJozuTotal>, ValueKind::Switch},
    {"*表示[TJ総消費税]", displaySwitch<&DisplaySwitches::showTeleJozuTax>, ValueKind::Switch},
    {"*表示[TW利用総額]", displaySwitch<&DisplaySwitches::showTeleWiseTotal>, ValueKind::Switch},
    {"*表示[TW総消費税]", displaySwitch<&DisplaySwitches::showTeleWiseTax>, ValueKind::Switch},
    {"*表示[TJ2000]", teleJozuTable<0>, ValueKind::Switch},
    {"*表示[TJ3000]", teleJozuTable<1>, ValueKind::Switch},
    {"*表示[TJ5000]", teleJozuTable<2>, ValueKind::Switch},
    {"*表示[TJ8000]", teleJozuTable<3>, ValueKind::Switch},
    {"*表示[TW10]", teleWiseTable<0>, ValueKind::Switch},
    {"*表示[TW15]", teleWiseTable<1>, ValueKind::Switch},
    {"*表示[異常ﾃﾞｰﾀ]", badDataKey, ValueKind::Switch},
    {"*区域内", bandUnits<0>, ValueKind::Bands},
    {"*__隣接", bandUnits<1>, ValueKind::Bands},
    {"*__20km", bandUnits<2>, ValueKind::Bands},
    {"*__30km", bandUnits<3>, ValueKind::Bands},
    {"*__40km", bandUnits<4>, ValueKind::Bands},
    {"*__60km", bandUnits<5>, ValueKind::Bands},
    {"*__80km", bandUnits<6>, ValueKind::Bands},
    {"*_100km", bandUnits<7>, ValueKind::Bands},
    {"*_160km", bandUnits<8>, ValueKind::Bands},
    {"*+160km", bandUnits<9>, ValueKind::Bands},
};

// True when the line gives the key the value it takes: a whole number, a
// day or month/day, a word, a path, a command, three numbers.
bool readsWell(const KeyRule& rule, const KeyLine& line) {
  switch (rule.kind) {
    case ValueKind::Number: return isWholeNumber(numberOf(line));
    case ValueKind::StartDay: {
      const std::string value = numberOf(line);
      return value.size() <= 2 ? isWholeNumber(value) : isMonthDay(value);
    }
    case ValueKind::Switch:
    case ValueKind::Text: return !valueOf(line).empty();
    case ValueKind::Path:
    case ValueKind::Command: return !pathValueOf(line).empty();
    case ValueKind::Bands:
      for (int i = 0; i < 3; ++i) {
        if (digitsOnly(fieldOf(line.text, line.firstBand + i)).empty()) return false;
      }
      return true;
  }
  return false;
}

// How the line was read, as a line of the file would say it.
std::string shownReading(const KeyRule& rule, const KeyLine& line) {
  const std::string key = rule.key;
  switch (rule.kind) {
    case ValueKind::Number:
    case ValueKind::StartDay: return key + " = " + numberOf(line);
    case ValueKind::Switch:
    case ValueKind::Text: return key + " = " + valueOf(line);
    case ValueKind::Path: return key + " = " + displayPath(pathValueOf(line));
    case ValueKind::Command: return key + " = " + displayPath(joinedFields(commandFields(line)));
    case ValueKind::Bands: {
      std::string shown = key;
      for (int i = 0; i < 3; ++i) shown += " " + fieldOf(line.text, line.firstBand + i);
      return shown;
    }
  }
  return key;
}

// Where the "=" or ":" after the key stands, when nothing but blanks
// (full-width ones too) parts it from the key: "*目標額=9000",
// "*目標額 =9000". npos for none.
size_t separatorAfterKey(std::string_view line, size_t keyLength) {
  size_t at = keyLength;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
    } else if (line.substr(at, kFullWidthBlank.size()) == kFullWidthBlank) {
      at += kFullWidthBlank.size();
    } else {
      break;
    }
  }
  return at < line.size() && (line[at] == '=' || line[at] == ':') ? at : std::string_view::npos;
}

// The line as a hand may have meant it: the "=" or ":" after the key (at
// `separatorAt`, or none) set off by blanks, and full-width blanks taken
// for blanks.
std::string handWrittenLine(std::string_view line, size_t separatorAt, bool utf8) {
  std::string spaced(line);
  if (separatorAt != std::string_view::npos) {
    spaced.replace(separatorAt, 1, std::string(" ") + line[separatorAt] + " ");
  }
  return withFullWidthBlanksAsBlanks(spaced, utf8);
}

// The rule whose key begins the line, as the table writes it; else the one
// whose key it begins with in full-width letters or katakana. `keyLength`
// receives the bytes the key takes in the line.
const KeyRule* ruleOfLine(std::string_view line, size_t& keyLength, bool& halfWidthOnly) {
  for (const KeyRule& rule : kKeyRules) {
    if (line.starts_with(rule.key)) {
      keyLength = std::string_view(rule.key).size();
      halfWidthOnly = false;
      return &rule;
    }
  }
  for (const KeyRule& rule : kKeyRules) {
    if (const size_t n = halfWidthKeyLength(line, rule.key); n != 0) {
      keyLength = n;
      halfWidthOnly = true;
      return &rule;
    }
  }
  return nullptr;
}

}  // namespace

std::string nearestKey(std::string_view word) {
  const KeyRule* nearest = nullptr;
  size_t distance = 0;
  for (const KeyRule& rule : kKeyRules) {
    if (!spelledNear(word, rule.key)) continue;
    const size_t d = spellingDistance(word, rule.key);
    if (nearest == nullptr || d < distance) {
      nearest = &rule;
      distance = d;
    }
  }
  return nearest != nullptr ? nearest->key : std::string();
}

bool applyKeyLine(Settings& settings, std::string_view line, std::string_view rawLine,
                  ConfigReading& reading) {
  size_t keyLength = 0;
  bool halfWidthOnly = false;
  const KeyRule* rule = ruleOfLine(line, keyLength, halfWidthOnly);
  if (rule == nullptr) return false;
  KeyLine read{rule->key, line, rawLine, std::nullopt, 2};
  // A line that reads well as the file has it keeps that reading; one that
  // does not is read as a hand may have meant it, when that reads well.
  std::string text, raw;
  bool reread = false;
  if (!readsWell(*rule, read)) {
    const size_t separator = separatorAfterKey(line, keyLength);
    // The raw line holds the same key and blanks in its own encoding, with
    // no "=" or ":" in them: its first one is the one after the key.
    const bool rawIsText = rawLine.starts_with(line);
    text = handWrittenLine(line, separator, false);
    raw = handWrittenLine(
        rawLine, separator != std::string_view::npos ? rawLine.find_first_of("=:") : separator,
        !rawIsText);
    KeyLine meant{rule->key, text, raw, std::nullopt, 2};
    if (rule->kind == ValueKind::Number || rule->kind == ValueKind::StartDay) {
      meant.number = plainNumber(fieldOf(text, 3));
    }
    if (rule->kind == ValueKind::Bands) {
      const std::string second = fieldOf(text, 2);
      if (second == "=" || second == ":") meant.firstBand = 3;
    }
    if (readsWell(*rule, meant)) {
      read = std::move(meant);
      reread = true;
    }
  }
  if (reread || halfWidthOnly) warnAboutLine(reading, "read as " + shownReading(*rule, read));
  rule->apply(settings, read, reading);
  return true;
}

}  // namespace yrn
