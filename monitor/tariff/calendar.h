// Accounting periods, holidays and day classes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/tariff/month_calendar.h"

struct CalendarDate {
  uint16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
};

// The accounting period that contains the date, from the start day or the
// explicit start dates ("mm/dd").
MonthCalendar computePeriod(uint8_t startDay, CalendarDate date,
                            const std::vector<std::string>& startDates);

// Sundays, the fixed national holidays, the temporary holidays of the list
// ("mm/dd;" entries) and their substitute holidays.
bool isHoliday(std::string_view extraHolidays, CalendarDate date);

// 0 for Sunday ... 6 for Saturday.
int dayOfWeek(CalendarDate date);
bool isLeapYear(int year);
int daysInMonth(int year, int month);
CalendarDate previousDay(CalendarDate date);
int32_t secondsOf(int hours, int minutes, int seconds);
