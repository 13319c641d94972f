// Environment variables.
#pragma once

#include <string>

namespace common {

// The value of the variable, or the empty text when it is unset.
std::string environmentValue(const char* name);

}  // namespace common
