/*
 * Turns the totals of a period into the figures to be shown: taxed total, budget, forecasts, usage
 * lines and what the discount plans would save. statusFigures fills one StatusFigures from top to
 * bottom, and the helpers read the day counts from that half-filled object, so those must be set
 * first. Products are formed in 64 bits and narrowed with wrap32 at the end. Projections divide by
 * the elapsed days, which elapsedDays keeps at 1 or more.
 */
#include "monitor/accounting/status_figures.h"

#include "common/display.h"
#include "common/wrap.h"
#include "monitor/accounting/limits.h"
#include "monitor/tariff/discount_plans.h"

namespace yrn {

using namespace common;

namespace {

// X scaled to the month end (X + X / elapsed × days left, truncated),
// rounded up to ten yen.
int32_t monthEndAmount(const StatusFigures& f, int64_t x) {
  // For 1005 yen after 10 days with 21 left: 1005 + 2110 (2110.5 truncated) = 3115, shown as 3120.
  return roundUpToTen(x + x * f.daysLeft / f.daysElapsed);
}

// What a course makes of X yen in TeleJozu hours.
struct TeleJozuParts {
  int64_t bonus;
  int64_t part15;
  int64_t bill;
};

TeleJozuParts partsOf(const TeleJozuCourse& c, int64_t amount) {
  const TeleJozuSaving s = teleJozuSaving(c, amount);
  // The bill is the amount less both savings; the course's fee is not added to it.
  return {s.block, s.part15, amount - s.block - s.part15};
}

TeleJozuFigures teleJozuFigures(const Settings& s, const MonthTotals& t,
                                const StatusFigures& status, const TeleJozuCourse& c) {
  const int32_t amount = t.teleJozuBandAmount();
  const std::string& plan = s.teleJozuPlan;
  const TeleJozuParts now = partsOf(c, amount);
  const TeleJozuParts later = partsOf(c, monthEndAmount(status, amount));
  const int64_t sum = now.bonus + now.part15;
  TeleJozuFigures f;
  // The digit is a character: '3' gives 3000.
  f.course = (c.digit - '0') * 1000;
  f.fee = c.fee;
  f.subscribed = !plan.empty() && plan[0] == c.digit;
  f.bonus = wrap32(now.bonus);
  f.bonusAtMaximum = now.bonus > 0 && now.bonus == c.bonus;
  f.part15 = wrap32(now.part15);
  // A cap of 0 must be excluded, or a course without one would report a saving of 0 as its
  // maximum.
  f.part15AtMaximum = c.cap != 0 && now.part15 == c.cap;
  f.discount = wrap32(sum);
  f.discountAtMaximum = sum > 0 && c.cap != 0 && sum == c.bonus + c.cap;
  f.bill = wrap32(now.bill);
  f.feeOnly = now.bill <= c.fee;
  f.forecastBill = wrap32(later.bill);
  f.forecastFeeOnly = later.bill <= c.fee;
  return f;
}

TeleWiseFigures teleWiseFigures(const Settings& s, const MonthTotals& t,
                                const StatusFigures& status, const TeleWisePlan& p) {
  const int64_t w = t.teleWiseAmount;
  TeleWiseFigures f;
  f.plan = p.text[0] == '1' && p.text[1] == '0' ? 10 : 15;
  f.fee = p.fee;
  f.subscribed = s.teleWisePlan == p.text;
  f.amount = t.teleWiseAmount;
  f.amountForecast = monthEndAmount(status, w);

  f.exactDiscount = teleWiseDiscount(p, t.teleWiseAmount);
  f.exactBill = wrap32(w - f.exactDiscount);
  f.discount = p.roundsShown ? roundToDigit(f.exactDiscount, 1, Rounding::Up) : f.exactDiscount;
  // A loss of less than ten yen shows as 0 and is still a loss.
  f.loses = f.exactDiscount < 0;
  f.bill = p.roundsShown ? roundToDigit(f.exactBill, 1, Rounding::Up) : f.exactBill;

  // (W + W / elapsed × days left) × factor + fee, truncated once.
  const int64_t elapsed = status.daysElapsed;
  const int64_t left = status.daysLeft;
  // Dividing once keeps the fractions: 999 yen after 10 days with 1 left, at 90 percent, gives
  // 10989 * 90 / 1000 = 989, where truncating the month-end amount first would give 1098 * 90 /
  // 100 = 988.
  int64_t planForecast =
      (w * elapsed + w * left) * p.percentPaid / (elapsed * 100) + p.fee;
  // Here the rounded value is also the one compared below, against an amount forecast that is
  // itself rounded up to ten.
  if (!p.roundsShown) planForecast = roundUpToTen(planForecast);
  f.forecast = p.roundsShown ? roundToDigit(wrap32(planForecast), 1, Rounding::Up)
                             : wrap32(planForecast);
  // Plan 10 compares its forecast before the rounding for display.
  f.costsMore = f.amountForecast < planForecast;
  return f;
}

UsageLine usageLine(const Settings& s, const MonthTotals& t, const UsageLineRow& row,
                    int64_t base) {
  UsageLine line;
  // A band row has no seconds to copy; only the network classes keep them.
  if (row.band) {
    line.amount = t.bands[*row.band].amount;
    line.count = t.bands[*row.band].count;
  } else {
    const ClassSums& sums = t.classes[row.networkClass];
    line.amount = sums.amount;
    line.count = sums.count;
    line.seconds = sums.seconds;
  }
  line.ratio = usageRatio(line.amount, base);
  line.percent = shownPercent(line.ratio);
  switch (row.shown) {
    case ShownWhen::Always:
      line.shown = true;
      break;
    case ShownWhen::Registered:
      line.shown = s.classRegistered[row.networkClass];
      break;
    case ShownWhen::OtherChargesShown:
      line.shown = s.showOtherCharges;
      break;
  }
  return line;
}

}  // namespace

int32_t projectedTotal(const Settings& s, const MonthTotals& t, const StatusFigures& f,
                       int64_t daysAhead) {
  const int64_t total = t.total;
  if (total == 0) return 0;
  // The base charge is due once, so only the usage grows with the days. With 3500 yen, 500 of it
  // base, 10 days elapsed and 20 ahead: 3500 + 3000 * 20 / 10 = 9500, with 3% tax 9785, rounded up
  // to 9790.
  const int64_t usage = total - s.baseCharge;
  const int64_t projected = total + usage * daysAhead / f.daysElapsed;
  return roundUpToTen(withTax(wrap32(projected), s.taxRate));
}

int32_t roundUpToTen(int64_t v) {
  // 3141 becomes 314 * 10 + 10 = 3150, while a multiple of ten stays as it is.
  if (v % 10 != 0) v = v / 10 * 10 + 10;
  return wrap32(v);
}

StatusFigures statusFigures(const Settings& s, const MonthTotals& t,
                            const MonthCalendar& period, Date today) {
  StatusFigures f;
  f.period = period;
  f.today = today;
  f.daysElapsed = elapsedDays(period, today);
  f.daysLeft = daysLeft(period, today);

  const uint8_t rate = s.taxRate;
  f.totalWithTax = withTax(t.total, rate);
  // Taken as a difference, so that total and tax add up to the taxed total whatever was truncated.
  f.tax = wrap32(int64_t{f.totalWithTax} - t.total);
  // Reaching the budget exactly already counts as over, with an excess of 0 yen.
  f.overBudget = f.totalWithTax >= s.budget;
  const int64_t over = int64_t{f.totalWithTax} - s.budget;
  f.overBudgetAmount = over < 0 ? 0 : wrap32(over);

  // The discount comes off before tax, so the tax is worked out again on the reduced total.
  const int32_t withoutTeleJozu = wrap32(
      int64_t{t.total} - teleJozuDiscount(s.teleJozuPlan, t.teleJozuBandAmount()));
  f.teleJozuTotal = withTax(withoutTeleJozu, rate);
  f.teleJozuTax = wrap32(int64_t{f.teleJozuTotal} - withoutTeleJozu);
  const int32_t withoutTeleWise = wrap32(
      int64_t{t.total} - teleWiseDiscount(s.teleWisePlan, t.teleWiseAmount));
  f.teleWiseTotal = withTax(withoutTeleWise, rate);
  f.teleWiseTax = wrap32(int64_t{f.teleWiseTotal} - withoutTeleWise);

  f.forecast = projectedTotal(s, t, f, f.daysLeft);
  f.todayWithTax = withTax(t.today, rate);
  // Rounded down to ten yen so as not to promise more than is left: a limit of 500 with 123 spent
  // leaves 377, shown as 370. Past the limit it is 0.
  const int64_t left = (int64_t{t.todayLimit} - f.todayWithTax) / 10 * 10;
  f.remainingToday = left < 0 ? 0 : wrap32(left);

  // The shares of the usage lines are taken of the charges without the base charge.
  f.usageBase = int64_t{t.total} - s.baseCharge;
  for (size_t i = 0; i < kUsageLineCount; ++i) {
    f.usage[i] = usageLine(s, t, kUsageLines[i], f.usageBase);
  }

  f.teleJozuBandForecast = monthEndAmount(f, t.teleJozuBandAmount());
  for (size_t i = 0; i < f.teleJozu.size(); ++i) {
    f.teleJozu[i] = teleJozuFigures(s, t, f, kTeleJozuCourses[i]);
  }
  for (size_t i = 0; i < f.teleWise.size(); ++i) {
    f.teleWise[i] = teleWiseFigures(s, t, f, kTeleWisePlans[i]);
  }
  return f;
}

}  // namespace yrn
