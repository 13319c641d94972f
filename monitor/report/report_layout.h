// The page of the monthly report: its file name and its 30 lines, computed
// from the totals of a recounted closed period. Pure: nothing is read or
// written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/accounting/month_totals.h"
#include "monitor/driver/settings.h"
#include "monitor/tariff/month_calendar.h"
#include "monitor/driver/run_state.h"

namespace yrn {
using namespace common;

// The yearly report file: the report directory (empty, or ending in a
// separator), "YRN_", the four-digit end year and ".LOG".
std::string reportFileName(std::string_view reportDir, uint16_t endYear);

// The 30 lines of one report (without line ends); the last one is empty.
// `totals` are those of the recount, after finishTotals.
std::vector<std::string> monthlyReportLines(const Settings& settings,
                                            const MonthTotals& totals,
                                            DateValue today,
                                            const MonthCalendar& closed);

// The row of the TeleJozu table for course 0..3 (2000, 3000, 5000, 8000)
// and `bandAmount` yen in TeleJozu hours; marked when `plan` is the course.
std::string teleJozuReportRow(int course, std::string_view plan,
                              int32_t bandAmount);

// The row of the TeleWise table for "10" or "15" and `amount` yen subject to
// TeleWise; marked when `plan` is that plan.
std::string teleWiseReportRow(std::string_view rowPlan, std::string_view plan,
                              int32_t amount);

}  // namespace yrn
