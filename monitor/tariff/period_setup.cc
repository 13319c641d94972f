#include "monitor/tariff/period_setup.h"

#include <string_view>

#include "common/text.h"
#include "monitor/tariff/calendar.h"
#include "platform/console.h"

namespace yrn {

using namespace common;

namespace {

bool isStartDate(std::string_view text) {
  if (text.size() < 5) return false;
  const int month = textToNumber(text.substr(0, 2));
  const int day = textToNumber(text.substr(3, 2));
  // Any year: 29 February is a start date of the leap years.
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(2000, month);
}

}  // namespace

bool periodSettingsValid(uint8_t startDay,
                         const std::vector<std::string>& startDates) {
  if (startDay < 1 || startDay > 31) return false;
  for (const std::string& text : startDates) {
    if (!isStartDate(text)) return false;
  }
  return true;
}

MonthCalendar setUpPeriod(const Settings& settings, Date today, Console& console) {
  const uint8_t startDay = static_cast<uint8_t>(settings.startDay & 0xFF);
  if (periodSettingsValid(startDay, settings.startDates)) {
    return computePeriod(startDay, today, settings.startDates);
  }
  // A period from such settings would be meaningless; count the calendar
  // month, and say so.
  consoleLineEnd(console);
  consoleWriteLine(console,
                   "《 集計開始日の指定が正しくないので、毎月１日から集計します 》");
  return computePeriod(1, today, {});
}

}  // namespace yrn
