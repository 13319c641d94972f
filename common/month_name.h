// English month names as fee logs write them.
#pragma once

#include <cstdint>
#include <string_view>

namespace common {

// 1 to 12 for JAN ... DEC in any case (the first three bytes), 0 for none.
uint8_t monthFromName(std::string_view name);

}  // namespace common
