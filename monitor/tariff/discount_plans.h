// The NTT discount services TeleJozu and TeleWise.
#pragma once

#include <cstdint>
#include <string_view>

// How much less the period costs with the TeleJozu course `plan` ("2000",
// "3000", "5000", "8000"; empty counts as 2000) when `amount` yen fall in
// TeleJozu hours. Negative when the course costs more than it saves.
int32_t teleJozuDiscount(std::string_view plan, int32_t amount);

// How much less `amount` yen of eligible charges cost with the TeleWise plan
// ("10" or "15"), its fee included; 0 for no plan.
int32_t teleWiseDiscount(std::string_view plan, int32_t amount);
