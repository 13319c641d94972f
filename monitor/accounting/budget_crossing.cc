/*
 * Tries the start amount, then the recorded days in order, then the projection one day at a time,
 * and stops at the first that reaches the budget, so at most one of the two dates is set.
 */
#include "monitor/accounting/budget_crossing.h"

#include "monitor/tariff/calendar.h"

namespace yrn {

BudgetCrossing budgetCrossing(const Settings& s, const MonthTotals& t, const StatusFigures& f,
                              const PeriodDays& days) {
  BudgetCrossing crossing;
  if (days.startWithTax >= s.budget) {
    crossing.crossedOn = dateOfPeriodDay(days.period, 0);
    return crossing;
  }
  for (const DayFigures& day : days.days) {
    if (day.totalWithTax >= s.budget) {
      crossing.crossedOn = day.date;
      return crossing;
    }
  }
  for (int ahead = 1; ahead <= f.daysLeft; ++ahead) {
    if (projectedTotal(s, t, f, ahead) >= s.budget) {
      // With today at offset 4, ahead = 5 gives offset 9: 30 March in a period from 21 March.
      crossing.expected = dateOfPeriodDay(days.period, days.todayOffset + ahead);
      return crossing;
    }
  }
  return crossing;
}

BudgetCrossing budgetCrossing(const StatusView& v) {
  const PeriodDays days =
      periodDays(v.settings, v.totals, v.figures.period, v.figures.today);
  return budgetCrossing(v.settings, v.totals, v.figures, days);
}

}  // namespace yrn
