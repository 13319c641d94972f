#include "monitor/config/config_keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"

namespace yrn {

using namespace common;

namespace {

// A key line as it is read, in Shift-JIS, and as the file holds it: a path
// value is the system's bytes, so it is taken from the second.
struct KeyLine {
  std::string_view text;
  std::string_view raw;
};

using KeyAction = void (*)(Settings& settings, const KeyLine& line,
                           ConfigReading& reading);

struct KeyRule {
  const char* key;
  KeyAction apply;
};

std::string valueOf(const KeyLine& line) { return fieldOf(line.text, 3); }

std::string pathValueOf(const KeyLine& line) { return fieldOf(line.raw, 3); }

// Numbers of the file are 16-bit: only the low 16 bits count, unsigned.
uint16_t number16(std::string_view value) {
  return static_cast<uint16_t>(textToNumber(value));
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
void applyDirectory(std::optional<std::string>& dir, std::string_view value) {
  dir = value.empty() ? std::string() : addSeparator(value);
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
void bandUnits(Settings& settings, const KeyLine& line, ConfigReading&) {
  for (size_t i = 0; i < 3; ++i) {
    settings.bandUnitTenths[band][i] =
        number16(digitsOnly(fieldOf(line.text, static_cast<int>(2 + i))));
  }
}

void budgetKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const uint16_t value = number16(valueOf(line));
  if (settings.budget == 5000 && value != 0) settings.budget = value;
}

void baseChargeKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const uint16_t value = number16(valueOf(line));
  if (settings.baseCharge == 0 && value != 0) settings.baseCharge = value;
}

// A day of the month (one or two bytes, also 0), or an explicit start date
// month/day kept as "mm/dd".
void startDayKey(Settings& settings, const KeyLine& line, ConfigReading& reading) {
  const std::string value = valueOf(line);
  if (value.size() <= 2) {
    settings.startDay = number16(value);
    return;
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

void splitDayKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const uint16_t value = number16(valueOf(line));
  if (value != 0) settings.splitDay = static_cast<uint8_t>(value);
}

void taxKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const std::string value = valueOf(line);
  const uint16_t rate = number16(value);
  if (settings.taxRate == 3 && !value.empty() && rate <= 255) {
    settings.taxRate = static_cast<uint8_t>(rate);
  }
}

void connectTimeKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  settings.connectAllowance =
      static_cast<uint8_t>(textToNumber(valueOf(line)));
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

// The divider's command: every field from the third up to the first empty
// one. The pieces are kept apart as well, so that the divider can be started
// with one argument per field and a quoted blank never splits a path.
void dividerKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  std::vector<std::string> fields;
  for (int n = 3;; ++n) {
    std::string field = fieldOf(line.raw, n);
    if (field.empty()) break;
    fields.push_back(std::move(field));
  }
  if (fields.empty()) return;
  std::string joined;
  for (const std::string& field : fields) {
    if (!joined.empty()) joined += ' ';
    joined += field;
  }
  settings.dividerCommand = cutText(joined);
  settings.dividerCommandFields = std::move(fields);
}

void reportDirKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  applyDirectory(settings.reportDir, pathValueOf(line));
}

void splitDirKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  applyDirectory(settings.splitDir, pathValueOf(line));
}

void holidayKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const std::string value = valueOf(line);
  if (!value.empty()) {
    settings.extraHolidays = cutText(settings.extraHolidays + value + ";");
  }
}

void teleJozuPlanKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const std::string value = valueOf(line);
  if (value.empty()) return;
  const bool known =
      value == "2000" || value == "3000" || value == "5000" || value == "8000";
  settings.teleJozuPlan = known ? value : "2000";
}

void teleWisePlanKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const std::string value = valueOf(line);
  if (value.empty()) return;
  settings.teleWisePlan = (value == "10" || value == "15") ? value : "";
}

// Only "YES" turns the notice on; any other value turns it off.
void badDataKey(Settings& settings, const KeyLine& line, ConfigReading&) {
  const std::string value = valueOf(line);
  if (!value.empty()) settings.showBadData = toUpperSjis(value) == "YES";
}

using S = Settings;
using D = DisplaySwitches;

const KeyRule kKeyRules[] = {
    {"*目標額", budgetKey},
    {"*基本料金", baseChargeKey},
    {"*集計開始日", startDayKey},
    {"*分割開始日", splitDayKey},
    {"*消費税", taxKey},
    {"*接続時間", connectTimeKey},
    {"*入力待ち", settingSwitchWhileOff<&S::keyWait>},
    {"*その他の課金", settingSwitchWhileOff<&S::showOtherCharges>},
    {"*他課金の合算", settingSwitchWhileOff<&S::sumOtherCharges>},
    {"*液晶MODE", settingSwitchWhileOff<&S::monoDisplay>},
    {"*通話可能", settingSwitch<&S::showCallableTime>},
    {"*入力ﾌｧｲﾙ", feeFileKey},
    {"*Parvox", dividerKey},
    {"*集計結果", reportDirKey},
    {"*分割FILE", splitDirKey},
    {"*臨時休日", holidayKey},
    {"*加入ﾃﾚｼﾞｮｰｽﾞ", teleJozuPlanKey},
    {"*加入ﾃﾚﾜｲｽﾞ", teleWisePlanKey},
    {"*表示[ｱｸｾｽ回数]", displaySwitch<&D::showAccessCount>},
    {"*表示[ESC使用]", settingSwitch<&S::escDisplay>},
    {"*表示[月間目標額]", displaySwitch<&D::showBudget>},
    {"*表示[基本料金]", displaySwitch<&D::showBaseCharge>},
    {"*表示[消費税額]", displaySwitch<&D::showTax>},
    {"*表示[利用総額]", displaySwitch<&D::showTotal>},
    {"*表示[明日限度額]", displaySwitch<&D::showTomorrowLimit>},
    {"*表示[月間予想額]", displaySwitch<&D::showForecast>},
    {"*表示[本日限度額]", displaySwitch<&D::showTodayLimit>},
    {"*表示[本日利用額]", displaySwitch<&D::showTodayUsage>},
    {"*表示[TJ利用総額]", displaySwitch<&D::showTeleJozuTotal>},
    {"*表示[TJ総消費税]", displaySwitch<&D::showTeleJozuTax>},
    {"*表示[TW利用総額]", displaySwitch<&D::showTeleWiseTotal>},
    {"*表示[TW総消費税]", displaySwitch<&D::showTeleWiseTax>},
    {"*表示[TJ2000]", teleJozuTable<0>},
    {"*表示[TJ3000]", teleJozuTable<1>},
    {"*表示[TJ5000]", teleJozuTable<2>},
    {"*表示[TJ8000]", teleJozuTable<3>},
    {"*表示[TW10]", teleWiseTable<0>},
    {"*表示[TW15]", teleWiseTable<1>},
    {"*表示[異常ﾃﾞｰﾀ]", badDataKey},
    {"*区域内", bandUnits<0>},
    {"*__隣接", bandUnits<1>},
    {"*__20km", bandUnits<2>},
    {"*__30km", bandUnits<3>},
    {"*__40km", bandUnits<4>},
    {"*__60km", bandUnits<5>},
    {"*__80km", bandUnits<6>},
    {"*_100km", bandUnits<7>},
    {"*_160km", bandUnits<8>},
    {"*+160km", bandUnits<9>},
};

}  // namespace

bool applyKeyLine(Settings& settings, std::string_view line, std::string_view rawLine,
                  ConfigReading& reading) {
  for (const KeyRule& rule : kKeyRules) {
    if (line.starts_with(rule.key)) {
      rule.apply(settings, {line, rawLine}, reading);
      return true;
    }
  }
  return false;
}

}  // namespace yrn
