#include "monitor/screen/days_table.h"

#include <string>

#include "common/display.h"
#include "common/sgr.h"
#include "monitor/screen/history_frame.h"
#include "monitor/screen/months_table.h"
#include "monitor/screen/screen_dates.h"

namespace yrn {

using namespace common;

namespace {

constexpr const char* kWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

// A blank and the number in `width` columns, so that a number too long
// for its column still stands apart from the one before.
std::string field(int32_t v, size_t width) { return " " + inField(decimalText(v), width); }

std::string dayRow(const Settings& s, const DayFigures& d, bool today) {
  // yy.mm.dd(曜), highlighted in colour on today, as the screen's header.
  std::string date = shortDate(d.date) + "(" + kWeekdays[dayOfWeek(d.date)] + ")";
  if (today && s.escDisplay) date = kSgrHeader + date + kSgrReset;
  const int32_t above = d.totalWithTax - d.budgetShare;
  std::string aboveText = inField(signedText(above), 9);
  if (above > 0 && s.escDisplay) aboveText = kSgrWarning + aboveText + kSgrReset;
  std::string line = "   " + date + field(d.calls, 5) + field(d.amount, 8) +
                     field(d.totalWithTax, 10) + field(d.budgetShare, 10) + " " + aboveText;
  if (today) line += " 本日";
  return line;
}

}  // namespace

void showDaysTable(Pager& pager, const Settings& s, const PeriodDays& p) {
  writeHistoryTitle(pager, s, "日別の利用状況",
                    shortDate(p.period.start) + "～" + shortDate(p.period.end));
  pagedLine(pager, leftFit("   日付", 15) + inField("回数", 6) + inField("利用額", 9) +
                       inField("累計(税込)", 11) + inField("目標按分", 11) +
                       inField("按分差", 10));
  pagedLine(pager, kHistoryRule);
  // What no day holds, the base charge, starts the running total.
  pagedLine(pager, leftFit("   基本料金", 21) + field(p.startAmount, 8) +
                       field(p.startWithTax, 10));
  for (size_t d = 0; d < p.days.size(); ++d) {
    pagedLine(pager, dayRow(s, p.days[d], static_cast<int>(d) == p.todayOffset));
  }
  pagedLine(pager, kHistoryBorder);
}

}  // namespace yrn
