#include "monitor/screen/plan_tables.h"

#include <string>
#include <string_view>

#include "common/display.h"
#include "monitor/accounting/limits.h"
#include "monitor/driver/pager.h"
#include "monitor/screen/budget_cells.h"
#include "monitor/screen/sgr.h"
#include "monitor/tariff/discount_plans.h"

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
std::string billColumn(bool colour, const TeleJozuCourse& c, int64_t bill) {
  if (bill > c.fee) return plainColumn(bill);
  if (!colour) return "[+" + field(bill, 5) + "円]";
  return std::string("[") + kSgrWarning + "+" + field(bill, 5) + "円" +
         kSgrReset + "]";
}

std::string teleJozuRow(const Monitor& m, const TeleJozuCourse& c,
                        int32_t amount, int32_t projected) {
  const bool colour = m.settings.escDisplay;
  const std::string& plan = m.settings.teleJozuPlan;
  std::string row = (!plan.empty() && plan[0] == c.digit) ? " * " : "   ";
  row += c.label;

  const TeleJozuParts now = partsOf(c, amount);
  if (now.bonus <= 0) {
    row += lossColumn(colour, now.bonus);
  } else {
    row += now.bonus == c.bonus ? markedColumn(now.bonus)
                                : plainColumn(now.bonus);
  }
  row += (c.cap != 0 && now.part15 == c.cap) ? markedColumn(now.part15)
                                             : plainColumn(now.part15);
  const int64_t sum = now.bonus + now.part15;
  if (sum <= 0) {
    row += lossColumn(colour, sum);
  } else {
    row += (c.cap != 0 && sum == c.bonus + c.cap) ? markedColumn(sum)
                                                  : plainColumn(sum);
  }
  row += billColumn(colour, c, now.bill);
  row += billColumn(colour, c, partsOf(c, projected).bill);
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

std::string teleWiseRow(const Monitor& m, DateValue today,
                        const TeleWisePlan& p) {
  const bool colour = m.settings.escDisplay;
  const int64_t w = m.totals.teleWiseAmount;
  const int32_t plainForecast =
      monthEndAmount(m, today, m.totals.teleWiseAmount);

  std::string row = m.settings.teleWisePlan == p.text ? " * " : "   ";
  row += p.label;
  row += yen6(w) + "円][" + yen6(plainForecast) + "円][";

  const int32_t discount = teleWiseDiscount(p.text, m.totals.teleWiseAmount);
  const int32_t bill = static_cast<int32_t>(w - discount);
  const int32_t discountShown =
      p.roundsShown ? roundToDigit(discount, 1, 0) : discount;
  const int32_t billShown = p.roundsShown ? roundToDigit(bill, 1, 0) : bill;
  if (colour && discount < 0) {
    row += kSgrWarning + yen6(discountShown) + "円" + kSgrReset;
  } else {
    row += yen6(discountShown) + "円";
  }
  row += "][" + yen6(billShown) + "円][";

  // (W + W / elapsed × days left) × factor + fee, truncated once.
  const int64_t elapsed = elapsedDays(m.calendar, today);
  const int64_t left = daysLeft(m.calendar, today);
  int64_t planForecast =
      (w * elapsed + w * left) * p.percentPaid / (elapsed * 100) + p.fee;
  if (!p.roundsShown) planForecast = roundUpToTen(planForecast);
  const int64_t shown =
      p.roundsShown
          ? roundToDigit(static_cast<int32_t>(planForecast), 1, 0)
          : planForecast;
  if (plainForecast < planForecast) {
    if (colour) {
      row += kSgrWarning + yen6(shown) + "円" + kSgrReset;
    } else {
      row += "+" + rightFit(decimalText(static_cast<int32_t>(shown)), 5) +
             "円";
    }
  } else {
    row += yen6(shown) + "円";
  }
  return row + "]";
}

}  // namespace

int32_t monthEndAmount(const Monitor& m, DateValue today, int32_t amount) {
  const int64_t x = amount;
  return roundUpToTen(x + x * daysLeft(m.calendar, today) /
                              elapsedDays(m.calendar, today));
}

void writeTeleJozuTable(Monitor& m, DateValue today) {
  const int32_t amount = m.totals.teleJozuBandAmount;
  const int32_t projected = monthEndAmount(m, today, amount);
  pagedLine(m, "『 ﾃﾚｼﾞｮｰｽﾞ利用総額 : " + inField(decimalText(amount), 11) +
                   " 円』");
  pagedLine(m,
            " - 加 入 種 別 -- 定額料 --TJ割引額--15％引額--割引合計--請求金額"
            "--月末予想-");
  for (size_t i = 0; i < 4; ++i) {
    if (m.settings.teleJozuTables[i]) {
      pagedLine(m, teleJozuRow(m, kTeleJozuCourses[i], amount, projected));
    }
  }
}

void writeTeleWiseTable(Monitor& m, DateValue today) {
  pagedLine(m,
            " - 加 入 種 別 -- 定額料 -- 利用額 --月末通予--TW割引額--請求金額"
            "--月末割予-");
  for (size_t i = 0; i < 2; ++i) {
    if (m.settings.teleWiseTables[i]) {
      pagedLine(m, teleWiseRow(m, today, kTeleWisePlans[i]));
    }
  }
}
