#include "monitor/tariff/calendar.h"


#include "common/text.h"

namespace yrn {

using namespace common;

namespace {

// Month and day of an "mm/dd" text: columns 1-2 and 4-5, any separator
// between them.
struct MonthDay {
  int month = 0;
  int day = 0;
};

std::string_view columns(std::string_view text, size_t from, size_t count) {
  if (from >= text.size()) return {};
  return text.substr(from, count);
}

MonthDay startDateOf(std::string_view text) {
  return {textToNumber(columns(text, 0, 2)), textToNumber(columns(text, 3, 2))};
}

// A temporary-holiday entry: a leading "0" of the month or the day is
// skipped before the number is read.
MonthDay holidayEntryOf(std::string_view entry) {
  auto part = [&](size_t from) {
    std::string_view two = columns(entry, from, 2);
    if (!two.empty() && two[0] == '0') two.remove_prefix(1);
    return textToNumber(two);
  };
  return {part(0), part(3)};
}

bool isFixedHoliday(int month, int day) {
  switch (month) {
    case 1: return day == 1 || day == 15;
    case 2: return day == 11;
    case 4: return day == 29;
    case 5: return day >= 3 && day <= 5;
    case 9: return day == 15;
    case 10: return day == 10;
    case 11: return day == 3 || day == 23;
    case 12: return day == 23;
    default: return false;
  }
}

bool isListedHoliday(std::string_view list, int month, int day) {
  if (isFixedHoliday(month, day)) return true;
  // Every entry is used, however many there are; an empty one ends the list.
  while (!list.empty()) {
    size_t cut = list.find(';');
    std::string_view entry = list.substr(0, cut);
    if (entry.empty()) break;
    MonthDay md = holidayEntryOf(entry);
    if (md.month == month && md.day == day) return true;
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
  return false;
}

struct Ymd {
  int year;
  int month;
  int day;
};

Ymd nextMonth(int year, int month) {
  return month == 12 ? Ymd{year + 1, 1, 0} : Ymd{year, month + 1, 0};
}

// A day of 0 stands for the last day of the month before.
Ymd settleDayZero(Ymd d) {
  if (d.day != 0) return d;
  if (d.month == 1) return {d.year - 1, 12, 31};
  return {d.year, d.month - 1, daysInMonth(d.year, d.month - 1)};
}

// The first day of the period that the calendar has.
Date firstDayOf(const MonthCalendar& period) {
  const Date start = period.start;
  if (start.day <= daysInMonth(start.year, start.month)) return start;
  if (start.month == 12) return {static_cast<uint16_t>(start.year + 1), 1, 1};
  return {start.year, static_cast<uint8_t>(start.month + 1), 1};
}

}  // namespace

MonthCalendar computePeriod(uint8_t startDay, Date date,
                            const std::vector<std::string>& startDates) {
  const int year = date.year, month = date.month, day = date.day;

  bool startFound = false;
  Ymd start{};
  for (const std::string& text : startDates) {
    MonthDay md = startDateOf(text);
    if ((md.month == month && day >= md.day) || (md.month == month - 1 && day < md.day) ||
        (month == 1 && md.month == 12 && day < md.day)) {
      start = {(md.month == 12 && month == 1) ? year - 1 : year, md.month, md.day};
      startFound = true;
    }
  }
  if (!startFound) {
    if (day < startDay) {
      start = month == 1 ? Ymd{year - 1, 12, startDay} : Ymd{year, month - 1, startDay};
    } else {
      start = {year, month, startDay};
    }
  }

  bool endFound = false;
  Ymd end{};
  for (const std::string& text : startDates) {
    MonthDay md = startDateOf(text);
    if (md.month == month && day < md.day) {
      end = {year, month, md.day - 1};
      endFound = true;
    } else if (start.month == month &&
               (md.month == month + 1 || (month == 12 && md.month == 1))) {
      end = nextMonth(year, month);
      end.day = md.day - 1;
      end = settleDayZero(end);
      endFound = true;
    }
  }
  if (!endFound) {
    if (day < startDay) {
      end = start.month == month ? nextMonth(year, month) : Ymd{year, month, 0};
      end.day = startDay - 1;
      end = settleDayZero(end);
    } else if (startDay != 1) {
      end = nextMonth(year, month);
      end.day = startDay - 1;
    } else {
      end = {year, month, daysInMonth(year, month)};
    }
  }
  // A start day late in the month would end a period on 30 February; the
  // last day of the month keeps the days left and the shown end true.
  if (end.day > daysInMonth(end.year, end.month)) {
    end.day = daysInMonth(end.year, end.month);
  }

  auto dateOf = [](Ymd d) {
    return Date{static_cast<uint16_t>(d.year), static_cast<uint8_t>(d.month),
                static_cast<uint8_t>(d.day)};
  };
  return {dateOf(start), dateOf(end)};
}

bool isHoliday(std::string_view extraHolidays, Date date) {
  if (dayOfWeek(date) == 0) return true;
  if (isListedHoliday(extraHolidays, date.month, date.day)) return true;
  // A holiday that falls on a Sunday moves its day off to the Monday.
  const Date before = previousDay(date);
  return dayOfWeek(before) == 0 &&
         isListedHoliday(extraHolidays, before.month, before.day);
}

int daysFromStart(const MonthCalendar& period, int month, int day) {
  const Date start = period.start;
  if (month == start.month) return day - start.day;
  // A period that starts on a day its month lacks (31 February) holds none
  // of that month: its first day is the 1st of the next.
  const int startMonthDays = daysInMonth(start.year, start.month) - start.day + 1;
  return (startMonthDays > 0 ? startMonthDays : 0) + day - 1;
}

bool isInPeriod(Date d, const MonthCalendar& b) {
  if (d.year < b.start.year || d.year > b.end.year) return false;
  if (d.month != b.start.month && d.month != b.end.month) return false;
  bool result = false;
  // A period that runs over the new year holds December of its start year
  // and January of its end year only.
  if (d.month == b.start.month && d.day >= b.start.day &&
      d.day <= daysInMonth(b.start.year, b.start.month) && d.year == b.start.year) {
    result = true;
  }
  if (d.month == b.end.month && d.day >= 1 && d.day <= b.end.day) {
    result = d.month == 1 ? d.year == b.end.year : true;
  }
  return result;
}

bool isAfterPeriod(Date d, const MonthCalendar& b) {
  return d.year >= b.end.year && d.month >= b.end.month && d.day > b.end.day;
}

int countedSlot(const MonthCalendar& bounds, Date date) {
  if (isAfterPeriod(date, bounds) || !isInPeriod(date, bounds)) return -1;
  // A period that starts and ends in one month holds none of the days of
  // that month before its start day.
  if (date.month == bounds.start.month && date.day < bounds.start.day) return -1;
  return daysFromStart(bounds, date.month, date.day);
}

Date dateOfPeriodDay(const MonthCalendar& period, int offset) {
  const Date first = firstDayOf(period);
  int year = first.year, month = first.month;
  int day = first.day + offset;
  while (day > daysInMonth(year, month)) {
    day -= daysInMonth(year, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return {static_cast<uint16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}


}  // namespace yrn
