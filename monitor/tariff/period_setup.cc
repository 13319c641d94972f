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

namespace {

uint8_t startDayOf(const Settings& settings) {
  return static_cast<uint8_t>(settings.startDay & 0xFF);
}

}  // namespace

MonthCalendar periodContaining(const Settings& settings, Date date) {
  const uint8_t startDay = startDayOf(settings);
  // A period from settings that name no date would be meaningless: the
  // calendar month instead.
  if (!periodSettingsValid(startDay, settings.startDates)) return computePeriod(1, date, {});
  return computePeriod(startDay, date, settings.startDates);
}

MonthCalendar setUpPeriod(const Settings& settings, Date today, Console& console) {
  if (!periodSettingsValid(startDayOf(settings), settings.startDates)) {
    consoleLineEnd(console);
    consoleWriteLine(console,
                     "《 集計開始日の指定が正しくないので、毎月１日から集計します 》");
  }
  return periodContaining(settings, today);
}

}  // namespace yrn
