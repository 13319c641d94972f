/*
 * Formats the label and value cells of the status screen and writes the four lines on callable
 * time. Each cell function picks a label, a figure and a colour from the view and leaves the shape
 * to a few helpers: full-width digits, ASCII digits or a warning. Colour output wraps values in
 * escape sequences, while plain output marks warnings with ▲, and both take up the same columns.
 * The figures must be ready in the view, since only their form is decided here.
 */
#include "monitor/screen/budget_cells.h"

#include <string_view>

#include "common/display.h"
#include "common/sgr.h"

namespace yrn {

using namespace common;

namespace {

// A value in full-width digits while it fits the field, else ASCII digits.
std::string wideValue(int32_t v, size_t width) {
  return rightFit(fullWidthNumber(decimalText(v), static_cast<int>(width)),
                  width);
}

std::string digitValue(int32_t v, size_t width) {
  return rightFit(decimalText(v), width);
}

bool colourOn(const StatusView& v) { return v.settings.escDisplay; }

// Label, full-width value, "円".
std::string wideCell(const StatusView& v, std::string_view label, int32_t value,
                     const char* colour) {
  std::string cell(label);
  // The reset comes before 円, so the unit stays uncoloured here, while the warning form colours it
  // too.
  if (colourOn(v)) {
    cell += colour;
    cell += wideValue(value, 13);
    cell += kSgrReset;
  } else {
    cell += wideValue(value, 13);
  }
  return cell + "円";
}

// The warning form of a full-width cell: red in colour, ▲ in plain output.
std::string wideWarningCell(const StatusView& v, std::string_view label,
                            int32_t value) {
  std::string cell(label);
  if (colourOn(v)) {
    cell += kSgrWarning;
    cell += wideValue(value, 13);
    cell += "円";
    cell += kSgrReset;
    return cell;
  }
  // ▲ takes two columns, which leaves 11 of the 13 for the value. 123456 needs 12 in full width,
  // so it turns to ASCII digits here but stays full-width in colour.
  return cell + "▲" + wideValue(value, 11) + "円";
}

// Label, ASCII value, " 円"; in colour the blank stands inside the colour
// (blankInColour) or after the reset.
std::string digitCell(const StatusView& v, std::string_view label, int32_t value,
                      const char* colour, bool blankInColour) {
  std::string cell(label);
  // Twelve columns and " 円" equal the 13 columns and "円" of the full-width cells, which keeps both
  // kinds at the same width.
  if (!colourOn(v)) return cell + digitValue(value, 12) + " 円";
  cell += colour;
  cell += digitValue(value, 12);
  // The place of the blank changes the bytes sent, not the columns.
  if (blankInColour) {
    cell += " ";
    cell += kSgrReset;
    cell += "円";
  } else {
    cell += kSgrReset;
    cell += " 円";
  }
  return cell;
}

// A total against the budget: reaching the budget counts as over.
std::string budgetTotalCell(const StatusView& v, std::string_view label,
                            int32_t value) {
  // A total of 5000 on a budget of 5000 is a warning already; with a budget of 0, so is a total of
  // 0.
  if (value >= v.settings.budget) return wideWarningCell(v, label, value);
  return wideCell(v, label, value, kSgrCyan);
}

}  // namespace

std::string accessCountCell(const StatusView& v) {
  // The count has no colour, so the cell is the same under either setting.
  return " 全アクセス 回 数 :" + wideValue(v.totals.accessCount, 13) + "回";
}

std::string budgetCell(const StatusView& v) {
  return digitCell(v, "１ｶ月当りの目標額 :", v.settings.budget, kSgrGreen, true);
}

std::string baseChargeCell(const StatusView& v) {
  return wideCell(v, "  基　本　料　金  :", v.settings.baseCharge, kSgrGreen);
}

std::string taxCell(const StatusView& v) {
  return digitCell(v, " 消　費　税　額   :", v.figures.tax, kSgrYellow, false);
}

std::string totalCell(const StatusView& v) {
  return budgetTotalCell(v, "  利　用　総　額  :", v.figures.totalWithTax);
}

std::string tomorrowLimitCell(const StatusView& v) {
  constexpr std::string_view label = "明日の 利用限度額 :";
  // A limit of exactly 0 is still an ordinary value; the warning starts at -1.
  if (v.totals.tomorrowLimit >= 0) {
    return digitCell(v, label, v.totals.tomorrowLimit, kSgrMagenta, true);
  }
  std::string cell(label);
  if (colourOn(v)) {
    // Blank and 円 both stand inside the warning colour, a form that digitCell does not offer.
    return cell + kSgrWarning + digitValue(0, 12) + " 円" + kSgrReset;
  }
  // Ten columns after the two of ▲ keep the 12-column field.
  return cell + "▲" + digitValue(0, 10) + " 円";
}

std::string forecastCell(const StatusView& v) {
  return digitCell(v, "今月の 利用予想額 :", v.figures.forecast, kSgrYellow, true);
}

std::string teleJozuTotalCell(const StatusView& v) {
  return budgetTotalCell(v, " TJを含む利用総額 :", v.figures.teleJozuTotal);
}

std::string teleJozuTaxCell(const StatusView& v) {
  return digitCell(v, " TJを含む消費税額 :", v.figures.teleJozuTax, kSgrRed, false);
}

std::string teleWiseTotalCell(const StatusView& v) {
  return budgetTotalCell(v, " TWを含む利用総額 :", v.figures.teleWiseTotal);
}

std::string teleWiseTaxCell(const StatusView& v) {
  return digitCell(v, " TWを含む消費税額 :", v.figures.teleWiseTax, kSgrRed, false);
}

std::string todayLimitCell(const StatusView& v) {
  constexpr std::string_view label = " 本日の利用限度額 :";
  if (v.totals.todayLimit < 0) return wideWarningCell(v, label, 0);
  return wideCell(v, label, v.totals.todayLimit, kSgrYellow);
}

std::string todayUsageCell(const StatusView& v) {
  constexpr std::string_view label = "本 日 の 利 用 額 :";
  const int32_t used = v.figures.todayWithTax;
  // Unlike the budget test, equality passes: 206 yen on a limit of 206 is normal, on 205 a
  // warning. With a negative limit even a usage of 0 warns.
  if (used > v.totals.todayLimit) return wideWarningCell(v, label, used);
  return wideCell(v, label, used, kSgrRed);
}

namespace {

// " [" word "]", the word in its colour when colour output is on.
std::string tag(const StatusView& v, std::string_view word, const char* colour) {
  std::string text = " [";
  if (colourOn(v)) {
    text += colour;
    text += word;
    text += kSgrReset;
  } else {
    text += word;
  }
  return text + "]";
}

std::string momentLine(const StatusView& v) {
  std::string line = " 現在の通話可能時間 :";
  // The classes are characters, not numbers, and there is no default case: any other character
  // leaves its tag out and the line is just shorter.
  switch (v.callable.dayClass) {
    case '0': line += tag(v, "平日料金適用日", kSgrYellow); break;
    case '1': line += tag(v, "週末 休日料金適用日", kSgrRed); break;
  }
  switch (v.callable.timeBand) {
    case '0': line += tag(v, "昼間料金", kSgrYellow); break;
    case '1': line += tag(v, "夜間割引時間", kSgrCyan); break;
    case '2': line += tag(v, "深夜早朝割引時間", kSgrMagenta); break;
  }
  if (v.callable.teleJozuHours == '1') {
    line += tag(v, "ﾃﾚｼﾞｮｰｽﾞ帯", kSgrRed);
  }
  return line;
}

// Today's limit less today's usage, down to ten yen, never negative.
std::string remainingPart(const StatusView& v) {
  const int32_t left = v.figures.remainingToday;
  std::string text = "【 残 り 使用可能料金 :";
  const std::string shown = fullWidthNumber(decimalText(left), 13);
  // Zero covers both a limit that is passed and less than ten yen left, and both are shown as a
  // warning.
  if (left != 0) {
    if (colourOn(v)) {
      return text + kSgrCyan + inField(shown, 13) + kSgrReset + "円】";
    }
    return text + inField(shown, 13) + "円】";
  }
  if (colourOn(v)) {
    return text + kSgrWarning + inField(shown, 13) + "円" + kSgrReset + "】";
  }
  // The mark is padded together with the digit, so ▲ stands right before the zero instead of at
  // the left edge as in the cells above.
  return text + inField("▲" + fullWidthNumber("0", 11), 13) + "円】";
}

}  // namespace

void writeCallableTimeBlock(Pager& pager, const StatusView& v) {
  // Bands count from 1 and the array from 0: band(1) reads seconds[0]. On the screen they run down
  // the columns, so the first line shows 1, 4, 7 and 9.
  auto band = [&v](int b) { return durationText(v.callable.seconds[b - 1]); };
  pagedLine(pager, momentLine(v));
  pagedLine(pager, " 区域内[" + band(1) + "]  30km[" + band(4) + "]   80km[" +
                       band(7) + "]   160km[" + band(9) + "]");
  pagedLine(pager, "   隣接[" + band(2) + "]  40km[" + band(5) + "]  100km[" +
                       band(8) + "] 越160km[" + band(10) + "]");
  // Only two bands are left for the last line; the rest of its width holds the remaining money.
  pagedLine(pager, "   20km[" + band(3) + "]  60km[" + band(6) + "]" +
                       remainingPart(v));
}

}  // namespace yrn
