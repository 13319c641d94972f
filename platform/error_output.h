// Standard error, for the hints of the programs' own extensions: what they
// write there leaves the screens on standard output as they are.
#pragma once

#include <string_view>

namespace common {

// Writes the text and a line end (LF) to standard error, as it is.
void writeErrorLine(std::string_view text);

}  // namespace common
