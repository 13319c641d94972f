// The page of the monthly report: its file name and its 30 lines, from the
// figures of a recounted closed period. Pure: nothing is read or written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "monitor/accounting/month_totals.h"
#include "monitor/accounting/status_figures.h"
#include "monitor/config/settings.h"
#include "monitor/tariff/discount_plans.h"

namespace yrn {

// The yearly report file: the report directory (empty, or ending in a
// separator), "YRN_", the four-digit end year and ".LOG".
std::string reportFileName(std::string_view reportDir, uint16_t endYear);

// True when the line is line 3 of a report of the period: its start and
// end dates at its end, after today's date in brackets.
bool isReportLineOf(std::string_view line, const MonthCalendar& period);

// The 30 lines of one report (without line ends); the last one is empty.
// `totals` are those of the recount, after finishTotals, and `figures` their
// figures for the closed period (figures.period), reported on `today`.
std::vector<std::string> monthlyReportLines(const Settings& settings,
                                            const MonthTotals& totals,
                                            const StatusFigures& figures,
                                            common::Date today);

// The row of the TeleJozu table for a course, its figures and `bandAmount`
// yen in TeleJozu hours.
std::string teleJozuReportRow(const TeleJozuCourse& course,
                              const TeleJozuFigures& figures, int32_t bandAmount);

// The row of the TeleWise table for a plan and its figures.
std::string teleWiseReportRow(const TeleWisePlan& plan,
                              const TeleWiseFigures& figures);

}  // namespace yrn
