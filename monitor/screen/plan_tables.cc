#include "monitor/screen/plan_tables.h"

#include <string>
#include <string_view>

#include "common/display.h"
#include "monitor/accounting/limits.h"
#include "monitor/driver/pager.h"
#include "monitor/screen/budget_cells.h"
#include "monitor/screen/sgr.h"
#include "monitor/tariff/discount_plans.h"

namespace yrn {
using namespace common;

namespace {

// What a course makes of X yen in TeleJozu hours.
struct TeleJozuParts {
  int64_t bonus;
  int64_t part15;
  int64_t bill;
};

TeleJozuParts partsOf(const TeleJozuCourse& c, int64_t amount) {
  const TeleJozuSaving s = teleJozuSaving(c, amount);
  return {s.block, s.part15, amount - s.block - s.part15};
}

std::string field(int64_t v, size_t width) {
  return inField(decimalText(static_cast<int32_t>(v)), width);
}

// A component that has reached its maximum carries the mark "o".
std::string markedColumn(int64_t v) { return "[o" + field(v, 5) + "円]"; }
std::string plainColumn(int64_t v) { return "[" + field(v, 6) + "円]"; }

// A saving of nothing or less: red in colour.
std::string lossColumn(bool colour, int64_t v) {
  if (!colour) return plainColumn(v);
  return std::string("[") + kSgrWarning + field(v, 6) + "円" + kSgrReset + "]";
}

// A bill of just the fee (the covered block not used up) is marked "+".
std::string billColumn(bool colour, bool feeOnly, int64_t bill) {
  if (!feeOnly) return plainColumn(bill);
  if (!colour) return "[+" + field(bill, 5) + "円]";
  return std::string("[") + kSgrWarning + "+" + field(bill, 5) + "円" +
         kSgrReset + "]";
}

std::string teleJozuRow(const Monitor& m, const TeleJozuCourse& c,
                        const TeleJozuFigures& f) {
  const bool colour = m.settings.escDisplay;
  std::string row = f.subscribed ? " * " : "   ";
  row += c.label;
  if (f.bonus <= 0) {
    row += lossColumn(colour, f.bonus);
  } else {
    row += f.bonusAtMaximum ? markedColumn(f.bonus) : plainColumn(f.bonus);
  }
  row += f.part15AtMaximum ? markedColumn(f.part15) : plainColumn(f.part15);
  if (f.discount <= 0) {
    row += lossColumn(colour, f.discount);
  } else {
    row += f.discountAtMaximum ? markedColumn(f.discount)
                               : plainColumn(f.discount);
  }
  row += billColumn(colour, f.feeOnly, f.bill);
  row += billColumn(colour, f.forecastFeeOnly, f.forecastBill);
  return row;
}

struct TeleWisePlan {
  const char* text;     // as in Settings.teleWisePlan
  const char* label;    // 24 columns
  int32_t fee;          // G
  int32_t percentPaid;  // the price factor in percent
  bool roundsShown;     // plan 10 shows its figures rounded up to ten yen
};

constexpr TeleWisePlan kTeleWisePlans[2] = {
    {"10", "テレワイズ10:[   550円][", 550, 90, true},
    {"15", "テレワイズ15:[  1550円][", 1550, 85, false},
};

std::string yen6(int64_t v) {
  return rightFit(decimalText(static_cast<int32_t>(v)), 6);
}

std::string teleWiseRow(const Monitor& m, const TeleWisePlan& p,
                        const TeleWiseFigures& f) {
  const bool colour = m.settings.escDisplay;
  std::string row = f.subscribed ? " * " : "   ";
  row += p.label;
  row += yen6(f.amount) + "円][" + yen6(f.amountForecast) + "円][";
  if (colour && f.loses) {
    row += kSgrWarning + yen6(f.discount) + "円" + kSgrReset;
  } else {
    row += yen6(f.discount) + "円";
  }
  row += "][" + yen6(f.bill) + "円][";
  if (f.costsMore) {
    if (colour) {
      row += kSgrWarning + yen6(f.forecast) + "円" + kSgrReset;
    } else {
      row += "+" + rightFit(decimalText(f.forecast), 5) + "円";
    }
  } else {
    row += yen6(f.forecast) + "円";
  }
  return row + "]";
}

}  // namespace

int32_t monthEndAmount(const Monitor& m, DateValue today, int32_t amount) {
  const int64_t x = amount;
  return roundUpToTen(x + x * daysLeft(m.calendar, today) /
                              elapsedDays(m.calendar, today));
}

TeleJozuFigures teleJozuFigures(const Monitor& m, DateValue today,
                                size_t course) {
  const TeleJozuCourse& c = kTeleJozuCourses[course];
  const int32_t amount = m.totals.teleJozuBandAmount;
  const std::string& plan = m.settings.teleJozuPlan;
  const TeleJozuParts now = partsOf(c, amount);
  const TeleJozuParts later = partsOf(c, monthEndAmount(m, today, amount));
  const int64_t sum = now.bonus + now.part15;
  TeleJozuFigures f;
  f.course = (c.digit - '0') * 1000;
  f.fee = c.fee;
  f.subscribed = !plan.empty() && plan[0] == c.digit;
  f.bonus = static_cast<int32_t>(now.bonus);
  f.bonusAtMaximum = now.bonus > 0 && now.bonus == c.bonus;
  f.part15 = static_cast<int32_t>(now.part15);
  f.part15AtMaximum = c.cap != 0 && now.part15 == c.cap;
  f.discount = static_cast<int32_t>(sum);
  f.discountAtMaximum = sum > 0 && c.cap != 0 && sum == c.bonus + c.cap;
  f.bill = static_cast<int32_t>(now.bill);
  f.feeOnly = now.bill <= c.fee;
  f.forecastBill = static_cast<int32_t>(later.bill);
  f.forecastFeeOnly = later.bill <= c.fee;
  return f;
}

TeleWiseFigures teleWiseFigures(const Monitor& m, DateValue today,
                                size_t plan) {
  const TeleWisePlan& p = kTeleWisePlans[plan];
  const int64_t w = m.totals.teleWiseAmount;
  TeleWiseFigures f;
  f.plan = plan == 0 ? 10 : 15;
  f.fee = p.fee;
  f.subscribed = m.settings.teleWisePlan == p.text;
  f.amount = m.totals.teleWiseAmount;
  f.amountForecast = monthEndAmount(m, today, m.totals.teleWiseAmount);

  const int32_t discount = teleWiseDiscount(p.text, m.totals.teleWiseAmount);
  const int32_t bill = static_cast<int32_t>(w - discount);
  f.discount = p.roundsShown ? roundToDigit(discount, 1, 0) : discount;
  // A loss of less than ten yen shows as 0 and is still a loss.
  f.loses = discount < 0;
  f.bill = p.roundsShown ? roundToDigit(bill, 1, 0) : bill;

  // (W + W / elapsed × days left) × factor + fee, truncated once.
  const int64_t elapsed = elapsedDays(m.calendar, today);
  const int64_t left = daysLeft(m.calendar, today);
  int64_t planForecast =
      (w * elapsed + w * left) * p.percentPaid / (elapsed * 100) + p.fee;
  if (!p.roundsShown) planForecast = roundUpToTen(planForecast);
  f.forecast = p.roundsShown
                   ? roundToDigit(static_cast<int32_t>(planForecast), 1, 0)
                   : static_cast<int32_t>(planForecast);
  // Plan 10 compares its forecast before the rounding for display.
  f.costsMore = f.amountForecast < planForecast;
  return f;
}

void writeTeleJozuTable(Monitor& m, DateValue today) {
  const int32_t amount = m.totals.teleJozuBandAmount;
  pagedLine(m, "『 ﾃﾚｼﾞｮｰｽﾞ利用総額 : " + inField(decimalText(amount), 11) +
                   " 円』");
  pagedLine(m,
            " - 加 入 種 別 -- 定額料 --TJ割引額--15％引額--割引合計--請求金額"
            "--月末予想-");
  for (size_t i = 0; i < 4; ++i) {
    if (m.settings.teleJozuTables[i]) {
      pagedLine(m, teleJozuRow(m, kTeleJozuCourses[i], teleJozuFigures(m, today, i)));
    }
  }
}

void writeTeleWiseTable(Monitor& m, DateValue today) {
  pagedLine(m,
            " - 加 入 種 別 -- 定額料 -- 利用額 --月末通予--TW割引額--請求金額"
            "--月末割予-");
  for (size_t i = 0; i < 2; ++i) {
    if (m.settings.teleWiseTables[i]) {
      pagedLine(m, teleWiseRow(m, kTeleWisePlans[i], teleWiseFigures(m, today, i)));
    }
  }
}

}  // namespace yrn
