// Fee-log lines for the tests, built column by column, and the formats'
// codes by the names of their logs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "feelog/log_formats.h"

namespace feelog {

constexpr uint8_t kWtermTel = formatNamed("WTERM.TEL");
constexpr uint8_t kParvoxTel = formatNamed("PARVOX.TEL");
constexpr uint8_t kMobarTel = formatNamed("MOBAR.TEL");
constexpr uint8_t kEtRec = formatNamed("ET.REC");
constexpr uint8_t kKtTel = formatNamed("KT.TEL");
constexpr uint8_t kAccessLog = formatNamed("ACCESS.LOG");
constexpr uint8_t kMylogDat = formatNamed("MYLOG.DAT");
constexpr uint8_t kKtxLog = formatNamed("KTX.LOG");
constexpr uint8_t kPhoneTxt = formatNamed("PHONE.TXT");
constexpr uint8_t kUnknownFormat = 0;

// A line of blanks with each text placed at its column (from 1).
inline std::string placed(std::initializer_list<std::pair<size_t, std::string>> parts) {
  std::string line;
  for (const auto& [col, text] : parts) {
    if (line.size() < col - 1 + text.size()) line.resize(col - 1 + text.size(), ' ');
    line.replace(col - 1, text.size(), text);
  }
  return line;
}

// A WTERM.TEL call on the date yyyy/mm/dd.
inline std::string wtermLine(const std::string& date, const std::string& name = "NIFTY") {
  return placed({{1, date}, {13, "13"}, {21, "  [00:03:10]"}, {34, "    30"}, {60, name}});
}

}  // namespace feelog
