// Every user setting of the fee monitor with its default: filled from
// YRN.CFG and then from the options, settled once at start-up (the split day
// included) and read-only afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "monitor/config/network_entry.h"

namespace yrn {

constexpr const char* kVersionText = "1.49d";
constexpr size_t kMaxStartDates = 12;
constexpr size_t kMaxFeeFiles = 20;

struct DisplaySwitches {
  bool showAccessCount = true;
  bool showBudget = true;
  bool showBaseCharge = true;
  bool showTax = true;
  bool showTotal = true;
  bool showTomorrowLimit = true;
  bool showForecast = true;
  bool showTeleJozuTotal = true;
  bool showTeleJozuTax = true;
  bool showTeleWiseTotal = true;
  bool showTeleWiseTax = true;
  bool showTodayLimit = true;
  bool showTodayUsage = true;
};

// What the offer to split an old month does (--split): ask the question,
// answer it Yes without reading a key, or never make it.
enum class SplitMode { Ask, Yes, No };

struct Settings {
  int32_t budget = 5000;
  int32_t baseCharge = 0;
  uint16_t startDay = 1;
  std::vector<std::string> startDates;  // "mm/dd", at most 12
  uint8_t splitDay = 0;  // 0 until settled: then the calendar's start day
  uint8_t taxRate = 3;
  uint8_t connectAllowance = 0;  // seconds added to access-log calls
  bool keyWait = false;
  bool escDisplay = false;
  bool monoDisplay = false;
  bool showOtherCharges = false;
  bool sumOtherCharges = false;
  bool showCallableTime = false;
  bool showBadData = true;
  DisplaySwitches displaySwitches;
  std::array<bool, 4> teleJozuTables{};  // plans 2000, 3000, 5000, 8000
  std::array<bool, 2> teleWiseTables{};  // plans 10, 15
  std::string teleJozuPlan;              // "2000" ... "8000", or empty
  std::string teleWisePlan = "10";       // "10", "15" or empty
  std::string dividerCommand;            // the fields joined by blanks
  std::vector<std::string> dividerCommandFields;  // one argument each
  std::optional<std::string> reportDir;           // unset: no report
  std::optional<std::string> splitDir;
  std::string extraHolidays;  // entries each followed by ";"
  // Tenths of a second per 10-yen unit by distance band and time band. The
  // night cell of band 1 holds 255 until a *区域内 line configures the table.
  std::array<std::array<uint16_t, 3>, 10> bandUnitTenths = [] {
    std::array<std::array<uint16_t, 3>, 10> table{};
    table[0][1] = 255;
    return table;
  }();
  std::vector<NetworkEntry> networks;  // at most 100, in file order
  // The classes of the registered networks' rate groups, by the class whose
  // sums they share: [kClassAsciiNet] is asciiNetRegistered, [kClassNiftyB]
  // niftyRegistered (class B or C).
  std::array<bool, kNetworkClassCount> classRegistered{};
  bool listUnregisteredNetworks = false;  // -1
  bool listTeleJozuCalls = false;         // -2
  bool listFeeFiles = false;              // -3
  bool jsonOutput = false;   // --json: a JSON document instead of the screen
  bool noQuestions = false;  // nothing is asked; the split question gets No
  std::string chartPath;     // --chart FILE: the month's picture, or empty
  SplitMode splitMode = SplitMode::Ask;  // --split=ask|yes|no
  bool monthsTable = false;  // --months: every period of the logs instead
  bool daysTable = false;    // --days: the period day by day instead
  bool callsTable = false;   // --calls: every counted call instead
  bool unreadableTable = false;  // --unreadable: the lines not read as calls
  bool csvOutput = false;    // --csv: the table asked for as CSV
  bool onelineOutput = false;  // --oneline: one line of figures instead
  // --alert: the budget shares (percent, ascending) told once a period
  // instead of the screen; empty without --alert.
  std::vector<int32_t> alertThresholds;
  std::string configPath;  // what was read, or the place tried
  // Fee logs or directories named on the command line or with *入力ﾌｧｲﾙ,
  // at most 20, none empty.
  std::vector<std::string> feeFilePaths;
};

}  // namespace yrn
