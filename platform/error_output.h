// Standard error, for the hints of the programs' own extensions: what they
// write there leaves standard output as the design fixes it.
#pragma once

#include <string_view>

namespace common {

// Writes the text and a line end (LF) to standard error, as it is.
void writeErrorLine(std::string_view text);

}  // namespace common
