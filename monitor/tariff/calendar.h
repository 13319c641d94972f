// Accounting periods, holidays and the days of a period.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "monitor/tariff/month_calendar.h"

namespace yrn {

// The accounting period that contains the date, from the start day or the
// explicit start dates ("mm/dd"). An end day beyond the length of its month
// (start day 30 in February) is the last day of that month.
MonthCalendar computePeriod(uint8_t startDay, common::Date date,
                            const std::vector<std::string>& startDates);

// Sundays, the fixed national holidays, the temporary holidays of the list
// ("mm/dd;" entries, up to the first empty one) and their substitute
// holidays (the day after such a holiday that falls on a Sunday).
bool isHoliday(std::string_view extraHolidays, common::Date date);

// The day's place in the period, 0 for its first day: the start day, or the
// 1st of the next month when the start month lacks that day (31 February).
// Within the start month the days from the start day; else the start
// month's days from the start day on (none when it lacks that day) and the
// days of the date's own month before it (a period spans two months at most).
int daysFromStart(const MonthCalendar& period, int month, int day);

// True when the date lies in the period.
bool isInPeriod(common::Date date, const MonthCalendar& bounds);

// True when the date lies after the period by the recount's test: year,
// month and day each at or past the end (the day strictly past it).
bool isAfterPeriod(common::Date date, const MonthCalendar& bounds);

// The slot (daysFromStart, 0 or more) of a date the count of the period
// takes, or -1 for a date it leaves out: one not in the period, one after
// it, and in a period that starts and ends in one month a day before its
// start day.
int countedSlot(const MonthCalendar& bounds, common::Date date);

// The date of the day `offset` days after the period's first day, as
// daysFromStart counts them.
common::Date dateOfPeriodDay(const MonthCalendar& period, int offset);

constexpr int32_t secondsOf(int hours, int minutes, int seconds) {
  return hours * 3600 + minutes * 60 + seconds;
}

}  // namespace yrn
