// What the JSON documents of yrn share: the value type, dates, and the text
// of a whole document.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "common/date.h"
#include "platform/encoding.h"

namespace yrn {

// Objects keep their members in the order they were set.
using Json = nlohmann::ordered_json;

// The number of the documents' layout, raised whenever a document changes
// so that a reader of the earlier one would misread it. Documents of
// layout 1 carried no "schema" and gave dates as {"year", "month", "day"}.
inline constexpr int kJsonSchema = 2;

// "YYYY-MM-DD"
inline Json dateJson(common::Date d) { return common::isoDateText(d); }

// The paths of the fee logs read, as UTF-8 names.
inline Json feeLogsJson(const std::vector<std::string>& paths) {
  Json logs = Json::array();
  for (const std::string& path : paths) logs.push_back(common::nameToUtf8(path));
  return logs;
}

// The document indented by two, ending with LF. Control characters and the
// like are escaped by the library; a string that is no UTF-8 cannot arise
// (every text is converted or checked), and would be replaced rather than
// thrown over.
inline std::string documentText(const Json& doc) {
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace yrn
