// The NTT discount services TeleJozu and TeleWise.
#pragma once

#include <cstdint>
#include <string_view>

namespace yrn {

// A TeleJozu course: a monthly fee buys a block of calls in TeleJozu hours
// worth more than the fee; charges beyond it get 15 % off over a band.
struct TeleJozuCourse {
  char digit;         // first character of its plan text
  const char* label;  // "ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円]", as the tables show it
  int32_t fee;        // F
  int32_t bonus;      // A: the block covered less the fee
  int32_t band;       // B: width of the 15 % band, 0 for no limit
  int32_t cap;        // C: 15 % of B, 0 for no cap
};

inline constexpr TeleJozuCourse kTeleJozuCourses[4] = {
    {'2', "ﾃﾚｼﾞｮｰｽﾞ2000:[  1750円]", 1750, 250, 1000, 150},
    {'3', "ﾃﾚｼﾞｮｰｽﾞ3000:[  2600円]", 2600, 400, 2000, 300},
    {'5', "ﾃﾚｼﾞｮｰｽﾞ5000:[  4300円]", 4300, 700, 3000, 450},
    {'8', "ﾃﾚｼﾞｮｰｽﾞ8000:[  6850円]", 6850, 1150, 0, 0},
};

// The course of a plan text, by its first character; empty counts as 2000.
const TeleJozuCourse& teleJozuCourseOf(std::string_view plan);

// What a course saves on `amount` yen in TeleJozu hours: the part of the
// block (amount less the fee, at most the bonus; negative below the fee)
// and the 15 % part beyond the block.
struct TeleJozuSaving {
  int64_t block;
  int64_t part15;
};
TeleJozuSaving teleJozuSaving(const TeleJozuCourse& course, int64_t amount);

// How much less the period costs with the TeleJozu course `plan` when
// `amount` yen fall in TeleJozu hours. Negative when the course costs more
// than it saves.
int32_t teleJozuDiscount(std::string_view plan, int32_t amount);

// A TeleWise plan: a monthly fee for a percentage off the charges it applies to.
struct TeleWisePlan {
  const char* text;     // its plan text, as Settings.teleWisePlan holds it
  const char* label;    // "テレワイズ10:[   550円][", as the tables show it
  int32_t fee;
  int32_t percentPaid;  // the price factor in percent: 90 for 0.9
  bool roundsShown;     // the screen shows plan 10's figures rounded up to ten yen
};

inline constexpr TeleWisePlan kTeleWisePlans[2] = {
    {"10", "テレワイズ10:[   550円][", 550, 90, true},
    {"15", "テレワイズ15:[  1550円][", 1550, 85, false},
};

// The plan of a plan text; nullptr for none ("" or anything else).
const TeleWisePlan* teleWisePlanOf(std::string_view plan);

// How much less `amount` yen of eligible charges cost with the TeleWise plan,
// its fee included: amount less (amount × factor, truncated, plus the fee).
int32_t teleWiseDiscount(const TeleWisePlan& plan, int32_t amount);
// The same for a plan text; 0 for no plan.
int32_t teleWiseDiscount(std::string_view plan, int32_t amount);

}  // namespace yrn
