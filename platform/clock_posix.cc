#include "platform/clock.h"

#include <ctime>

namespace {

std::tm localNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts;
}

}  // namespace

DateValue clockToday() {
  std::tm parts = localNow();
  return {static_cast<uint16_t>(parts.tm_year + 1900),
          static_cast<uint16_t>(parts.tm_mon + 1),
          static_cast<uint16_t>(parts.tm_mday)};
}

int clockHour() { return localNow().tm_hour; }
