/*
 * Lays out figures already worked out in the StatusView as bracketed columns; no amount is
 * calculated here. The row builders choose the form of a column from the flags and signs in the
 * figures: a mark for a part at its maximum, red for a loss, a plus for a bill of just the fee.
 * The table writers print the heads even when no row is selected, then send each selected row
 * through the pager as one line.
 */
#include "monitor/screen/plan_tables.h"

#include <string>

#include "common/display.h"
#include "common/sgr.h"
#include "monitor/tariff/discount_plans.h"

namespace yrn {

using namespace common;

namespace {

std::string field(int64_t v, size_t width) {
  return inField(decimalText(static_cast<int32_t>(v)), width);
}

// A component that has reached its maximum carries the mark "o".
std::string markedColumn(int64_t v) { return "[o" + field(v, 5) + "円]"; }
// Six columns for the number, as many as the mark and five digits take in the other form, so that
// the rows stay aligned.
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

std::string teleJozuRow(bool colour, const TeleJozuCourse& c,
                        const TeleJozuFigures& f) {
  std::string row = f.subscribed ? " * " : "   ";
  row += c.label;
  // The sign is tested before the maximum, and 0 counts as a loss too. With no calls the 2000
  // course has -1750 here and takes the loss form.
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

std::string yen6(int64_t v) {
  return rightFit(decimalText(static_cast<int32_t>(v)), 6);
}

std::string teleWiseRow(bool colour, const TeleWisePlan& p,
                        const TeleWiseFigures& f) {
  std::string row = f.subscribed ? " * " : "   ";
  // The label has to end with the opening bracket of the amount column, since the text added next
  // starts with the number.
  row += p.label;
  row += yen6(f.amount) + "円][" + yen6(f.amountForecast) + "円][";
  // The flag decides, not the number shown: a loss of 5 yen appears as 0 and still turns red.
  if (colour && f.loses) {
    row += kSgrWarning + yen6(f.discount) + "円" + kSgrReset;
  } else {
    row += yen6(f.discount) + "円";
  }
  row += "][" + yen6(f.bill) + "円][";
  // Unlike billColumn, the plus sign appears only without colour. Red with six columns and "+"
  // with five take the same width.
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

void writeTeleJozuTable(Pager& pager, const StatusView& v) {
  const int32_t amount = v.totals.teleJozuBandAmount();
  pagedLine(pager, "『 ﾃﾚｼﾞｮｰｽﾞ利用総額 : " + inField(decimalText(amount), 11) +
                       " 円』");
  pagedLine(pager,
            " - 加 入 種 別 -- 定額料 --TJ割引額--15％引額--割引合計--請求金額"
            "--月末予想-");
  // One index serves the selection flags, the courses and the figures, so all three must keep the
  // same order.
  for (size_t i = 0; i < v.figures.teleJozu.size(); ++i) {
    if (v.settings.teleJozuTables[i]) {
      pagedLine(pager, teleJozuRow(v.settings.escDisplay, kTeleJozuCourses[i],
                                   v.figures.teleJozu[i]));
    }
  }
}

void writeTeleWiseTable(Pager& pager, const StatusView& v) {
  pagedLine(pager,
            " - 加 入 種 別 -- 定額料 -- 利用額 --月末通予--TW割引額--請求金額"
            "--月末割予-");
  // The flags, kTeleWisePlans and the figures are likewise matched by position alone.
  for (size_t i = 0; i < v.figures.teleWise.size(); ++i) {
    if (v.settings.teleWiseTables[i]) {
      pagedLine(pager, teleWiseRow(v.settings.escDisplay, kTeleWisePlans[i],
                                   v.figures.teleWise[i]));
    }
  }
}

}  // namespace yrn
