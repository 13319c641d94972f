#include "monitor/tariff/calendar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace yrn {

using namespace common;

namespace {

std::string dateText(Date d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

std::string periodText(const MonthCalendar& c) {
  return dateText(c.start) + ".." + dateText(c.end);
}

}  // namespace

TEST(ComputePeriod, FollowsTheStartDayOrTheStartDates) {
  struct Case {
    int startDay;
    std::vector<std::string> startDates;
    Date date;
    const char* want;
  };
  const std::vector<std::string> none;
  const std::vector<std::string> year = {"01/20", "02/20", "03/20", "04/20",
                                         "05/20", "06/20", "07/20", "08/20",
                                         "09/20", "10/20", "11/20", "12/20"};
  for (const Case& c : std::initializer_list<Case>{
           {20, none, {1994, 1, 5}, "1993-12-20..1994-1-19"},
           {20, none, {1994, 1, 20}, "1994-1-20..1994-2-19"},
           {25, none, {1994, 12, 28}, "1994-12-25..1995-1-24"},
           {21, none, {1994, 5, 10}, "1994-4-21..1994-5-20"},
           // Start day 1: the calendar month.
           {1, none, {1994, 2, 10}, "1994-2-1..1994-2-28"},
           {1, none, {1996, 2, 29}, "1996-2-1..1996-2-29"},
           {1, none, {2000, 2, 1}, "2000-2-1..2000-2-29"},
           {1, none, {1900, 2, 14}, "1900-2-1..1900-2-28"},
           {1, none, {1995, 4, 30}, "1995-4-1..1995-4-30"},
           {1, none, {1994, 12, 31}, "1994-12-1..1994-12-31"},
           // A period that would end on 30 February ends on its last day.
           {31, none, {1994, 2, 10}, "1994-1-31..1994-2-28"},
           {30, none, {1995, 1, 30}, "1995-1-30..1995-2-28"},
           {31, none, {1996, 1, 31}, "1996-1-31..1996-2-29"},
           {31, none, {1994, 3, 1}, "1994-2-31..1994-3-30"},
           // Explicit start dates.
           {1, {"12/20"}, {1995, 1, 10}, "1994-12-20..1995-1-31"},
           {1, year, {1995, 1, 10}, "1994-12-20..1995-1-19"},
           {1, year, {1994, 12, 25}, "1994-12-20..1995-1-19"},
           {1, year, {1994, 6, 20}, "1994-6-20..1994-7-19"},
           {1, {"04/15", "05/01"}, {1994, 4, 20}, "1994-4-15..1994-4-30"},
           {1, {"02/01", "03/01"}, {1996, 2, 15}, "1996-2-1..1996-2-29"},
       }) {
    EXPECT_EQ(periodText(computePeriod(static_cast<uint8_t>(c.startDay),
                                       c.date, c.startDates)),
              c.want)
        << c.startDay << " " << dateText(c.date);
  }
}

TEST(IsHoliday, KnowsSundaysFixedTemporaryAndSubstituteHolidays) {
  struct Case {
    const char* list;
    Date date;
    bool want;
  };
  const char* equinoxes = "03/21;09/23;";
  for (const Case& c : std::initializer_list<Case>{
           {"", {1994, 5, 4}, true},     // Wednesday, fixed
           {"", {1994, 9, 15}, true},    // Thursday, fixed
           {"", {1990, 5, 6}, true},     // Sunday
           {"", {1990, 5, 7}, false},    // 5 May was a Saturday
           {"", {1994, 3, 19}, false},   // Saturdays are not holidays
           {"", {1994, 3, 16}, false},
           {"", {1995, 1, 16}, true},    // 15 January was a Sunday
           {"", {1997, 11, 24}, true},   // 23 November was a Sunday
           {"", {1994, 3, 21}, false},
           {equinoxes, {1994, 3, 21}, true},
           {equinoxes, {1995, 3, 21}, true},
           {equinoxes, {1993, 9, 23}, true},
           {equinoxes, {1990, 9, 24}, true},  // 23 September was a Sunday
           {"", {1990, 9, 24}, false},
           {equinoxes, {1994, 3, 22}, false},
           // The list ends at its first empty entry.
           {"03/21;;09/23;", {1993, 9, 23}, false},
           {"03/21;;09/23;", {1994, 3, 21}, true},
           {"12/29;12/30", {1994, 12, 30}, true},
       }) {
    EXPECT_EQ(isHoliday(c.list, c.date), c.want)
        << '"' << c.list << "\" " << dateText(c.date);
  }
}

TEST(IsHoliday, UsesEveryTemporaryHoliday) {
  std::string list;
  for (int day = 1; day <= 30; ++day) {
    list += "06/" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ";";
  }
  EXPECT_TRUE(isHoliday(list, Date{1994, 6, 30}));  // the 30th entry
  EXPECT_TRUE(isHoliday(list, Date{1994, 6, 1}));
  EXPECT_FALSE(isHoliday(list, Date{1994, 7, 1}));
}

TEST(DaysFromStart, CountsFromTheFirstDayOfThePeriod) {
  const MonthCalendar feb{{1994, 2, 21}, {1994, 3, 20}};
  EXPECT_EQ(daysFromStart(feb, 2, 21), 0);
  EXPECT_EQ(daysFromStart(feb, 2, 28), 7);
  EXPECT_EQ(daysFromStart(feb, 3, 1), 8);
  EXPECT_EQ(daysFromStart(feb, 3, 20), 27);
  EXPECT_EQ(daysFromStart(feb, 2, 20), -1);
  const MonthCalendar leap{{1996, 2, 21}, {1996, 3, 20}};
  EXPECT_EQ(daysFromStart(leap, 3, 1), 9);
  // A start day that its month lacks: the period's first day is the 1st of
  // the next month.
  EXPECT_EQ(daysFromStart({{1997, 2, 31}, {1997, 3, 30}}, 3, 1), 0);
  EXPECT_EQ(daysFromStart({{1997, 2, 31}, {1997, 3, 30}}, 3, 30), 29);
  EXPECT_EQ(daysFromStart({{1997, 2, 29}, {1997, 3, 28}}, 3, 1), 0);
  EXPECT_EQ(daysFromStart({{1997, 4, 31}, {1997, 5, 30}}, 5, 1), 0);
  EXPECT_EQ(daysFromStart({{1996, 2, 30}, {1996, 3, 29}}, 3, 2), 1);
}

TEST(DateOfPeriodDay, IsTheInverseOfDaysFromStart) {
  for (const MonthCalendar& period :
       {MonthCalendar{{1994, 2, 21}, {1994, 3, 20}}, MonthCalendar{{1996, 2, 21}, {1996, 3, 20}},
        MonthCalendar{{1993, 12, 25}, {1994, 1, 24}}, MonthCalendar{{1994, 5, 1}, {1994, 5, 31}},
        MonthCalendar{{1997, 2, 31}, {1997, 3, 30}}, MonthCalendar{{1997, 4, 31}, {1997, 5, 30}}}) {
    for (int d = 0; d <= daysFromStart(period, period.end.month, period.end.day); ++d) {
      const Date date = dateOfPeriodDay(period, d);
      EXPECT_EQ(daysFromStart(period, date.month, date.day), d);
      EXPECT_GE(date, period.start);
      EXPECT_LE(date, period.end);
    }
  }
  EXPECT_EQ(dateOfPeriodDay({{1993, 12, 25}, {1994, 1, 24}}, 7), (Date{1994, 1, 1}));
  EXPECT_EQ(dateOfPeriodDay({{1997, 2, 31}, {1997, 3, 30}}, 0), (Date{1997, 3, 1}));
}

namespace {

Date dayAfter(Date d) {
  if (d.day < daysInMonth(d.year, d.month)) return {d.year, d.month, static_cast<uint8_t>(d.day + 1)};
  if (d.month < 12) return {d.year, static_cast<uint8_t>(d.month + 1), 1};
  return {static_cast<uint16_t>(d.year + 1), 1, 1};
}

// Checks the period that computePeriod gives for `date`: the count takes the
// date, in a slot of the day table whose day is the date; and every day of
// the table, from the period's first day to its last, is a day the count
// takes in that slot.
void expectCountedOnItsDay(const MonthCalendar& period, Date date, const std::string& where) {
  const int slot = countedSlot(period, date);
  ASSERT_GE(slot, 0) << where;
  ASSERT_LT(slot, 62) << where;
  EXPECT_EQ(dateOfPeriodDay(period, slot), date) << where;
  const int last = countedSlot(period, period.end);
  ASSERT_GE(last, slot) << where;
  for (int d = 0; d <= last; ++d) {
    EXPECT_EQ(countedSlot(period, dateOfPeriodDay(period, d)), d) << where << " day " << d;
  }
}

}  // namespace

// Every date, with every start day and with start dates, lies in the period
// of its own date and is counted on its day there, however long the month
// before: a period from 29, 30 or 31 February or 31 April holds from the 1st
// of the next month on. With a start day alone the periods follow each other
// without a gap: a date is the day after the date before in the same period,
// or the first day of the next.
TEST(CountedSlot, EveryDateCountsInItsOwnPeriodOnItsOwnDay) {
  for (int startDay = 1; startDay <= 31; ++startDay) {
    MonthCalendar before{};
    int slotBefore = -1;
    for (Date date{1995, 1, 1}; date.year <= 1997; date = dayAfter(date)) {
      const MonthCalendar period = computePeriod(static_cast<uint8_t>(startDay), date, {});
      const std::string where =
          "start day " + std::to_string(startDay) + ", " + dateText(date) + " in " +
          periodText(period);
      expectCountedOnItsDay(period, date, where);
      const int slot = countedSlot(period, date);
      if (slotBefore >= 0) {
        EXPECT_EQ(slot, period == before ? slotBefore + 1 : 0) << where;
      }
      before = period;
      slotBefore = slot;
    }
  }
  const std::vector<std::vector<std::string>> startDates = {
      {"02/29"},  // past the end of February in three years out of four
      {"01/31", "02/29", "03/31", "04/30"},
      {"04/15", "05/01"},
      {"12/20"},
      {"01/20", "02/20", "03/20", "04/20", "05/20", "06/20", "07/20", "08/20", "09/20",
       "10/20", "11/20", "12/20"}};
  for (const std::vector<std::string>& dates : startDates) {
    for (Date date{1995, 1, 1}; date.year <= 1997; date = dayAfter(date)) {
      const MonthCalendar period = computePeriod(1, date, dates);
      expectCountedOnItsDay(period, date,
                            dates[0] + ", " + dateText(date) + " in " + periodText(period));
    }
  }
}

// A period that starts and ends in one month leaves out the days of that
// month before its start day, though the month is its end month too.
TEST(CountedSlot, AOneMonthPeriodHoldsNoDayBeforeItsStart) {
  const MonthCalendar april{{1994, 4, 15}, {1994, 4, 30}};
  EXPECT_TRUE(isInPeriod({1994, 4, 10}, april));
  EXPECT_EQ(countedSlot(april, {1994, 4, 10}), -1);
  EXPECT_EQ(countedSlot(april, {1994, 4, 14}), -1);
  EXPECT_EQ(countedSlot(april, {1994, 4, 15}), 0);
  EXPECT_EQ(countedSlot(april, {1994, 4, 30}), 15);
  EXPECT_EQ(countedSlot(april, {1994, 5, 1}), -1);
}

TEST(SecondsOf, CountsHoursMinutesAndSeconds) {
  EXPECT_EQ(secondsOf(0, 0, 0), 0);
  EXPECT_EQ(secondsOf(1, 2, 3), 3723);
  EXPECT_EQ(secondsOf(5, 0, 0), 18000);
  EXPECT_EQ(secondsOf(255, 255, 255), 933555);
}

TEST(IsInPeriod, FollowsTheMonthsOfThePeriod) {
  struct Case {
    MonthCalendar bounds;
    Date date;
    bool want;
  };
  const MonthCalendar may{{1994, 5, 1}, {1994, 5, 31}};
  const MonthCalendar from21{{1994, 2, 21}, {1994, 3, 20}};
  const MonthCalendar newYear{{1993, 12, 20}, {1994, 1, 19}};
  for (const Case& c : std::initializer_list<Case>{
           {may, Date{1994, 4, 30}, false},
           {may, Date{1994, 5, 1}, true},
           {may, Date{1994, 5, 31}, true},
           {may, Date{1994, 6, 1}, false},
           {may, Date{1993, 5, 10}, false},
           {may, Date{1995, 5, 10}, false},
           {from21, Date{1994, 2, 20}, false},
           {from21, Date{1994, 2, 21}, true},
           {from21, Date{1994, 2, 28}, true},
           {from21, Date{1994, 2, 29}, false},  // not a day of 1994
           {from21, Date{1994, 3, 1}, true},
           {from21, Date{1994, 3, 20}, true},
           {from21, Date{1994, 3, 21}, false},
           {from21, Date{1994, 3, 0}, false},
           {newYear, Date{1993, 12, 19}, false},
           {newYear, Date{1993, 12, 20}, true},
           {newYear, Date{1993, 12, 31}, true},
           {newYear, Date{1994, 1, 5}, true},
           {newYear, Date{1993, 1, 5}, false},
           {newYear, Date{1994, 1, 20}, false},
           // December of the end year belongs to the next period.
           {newYear, Date{1994, 12, 25}, false},
       }) {
    EXPECT_EQ(isInPeriod(c.date, c.bounds), c.want)
        << c.date.year << "/" << int(c.date.month) << "/"
        << int(c.date.day) << " in " << c.bounds.start.year << "/"
        << int(c.bounds.start.month);
  }
}

}  // namespace yrn
