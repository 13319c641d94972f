// The frame of the --months and --days tables, in the status screen's
// manner: a border, a title line, and rules.
#pragma once

#include <string>
#include <string_view>

#include "common/pager.h"
#include "monitor/config/settings.h"

namespace yrn {

// " " and 76 "-"; "ﾛ", 76 "-" and "ﾛ".
extern const std::string kHistoryRule;
extern const std::string kHistoryBorder;

// An empty line, the border, "ＹＲＮ" and the title (highlighted in colour)
// with `right` after it, and a rule.
void writeHistoryTitle(common::Pager& pager, const Settings& settings,
                       std::string_view title, std::string_view right);

}  // namespace yrn
