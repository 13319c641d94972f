// The picture of the accounting month (--chart FILE): the spending of each
// day of the period so far as bars on a scale of their own (the right
// axis), the cumulative spending as a line against the budget (the left
// axis), today marked and the month forecast carried to the period's end,
// with the day the budget will be reached when the forecast passes it.
// Amounts are with tax, as the screen compares them with the budget; labels
// are Japanese, in the common Japanese fonts first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/pager.h"
#include "monitor/accounting/status_figures.h"
#include "platform/status.h"

namespace yrn {

// The figures of the picture. Day d is the d-th day of the period (0 its
// first day); the cumulative value at the end of day d is the total with
// tax of everything counted up to it, starting from what no day carries
// (the base charge), so the last point is the screen's total with tax.
struct MonthChart {
  int days = 1;              // days of the period
  int todayOffset = 0;       // day of today
  int32_t startValue = 0;    // with tax, before the first day
  std::vector<int32_t> cumulative;  // end of each day up to the last drawn
  std::vector<int32_t> bars;        // that day's rise; 0 without calls
  std::vector<bool> hasCalls;       // the day has counted calls
  int32_t forecast = 0;             // the screen's month forecast
  int32_t budget = 0;
  // The day the budget will be reached at the period's pace, while it has
  // not been; marked on its day.
  std::optional<common::Date> crossingExpected;
  int crossingOffset = 0;  // its day
};

MonthChart monthChart(const StatusView& v);

// The picture as SVG text in the programs' Shift-JIS; the file gets its
// UTF-8 form.
std::string monthChartSvg(const StatusView& v);

// The exit code of a run whose chart could not be written, whatever kept it
// from the disk; it outranks the 1 of a day over its limit.
constexpr int kChartNotWrittenExitCode = 11;

// Writes the picture to `path` as UTF-8 SVG, into a new file beside it that
// is renamed over it, so that no reader sees half a picture. A name that
// is no regular file of the user's (a symbolic link, a FIFO, a device,
// another user's file) is left as it is: kNotRegularFile. A chart that is
// not written is said through the pager, and a hint on standard error
// names the path and the cause.
common::Status writeMonthChart(common::Pager& pager, const StatusView& v,
                               const std::string& path);

}  // namespace yrn
