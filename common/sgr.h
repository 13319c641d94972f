// The ANSI colour sequences of the status screen. They are written only
// with colour output on; they take no column on the console.
#pragma once

namespace common {

constexpr const char* kSgrReset = "\x1b[0m";
constexpr const char* kSgrHeader = "\x1b[30;47m";   // black on white
constexpr const char* kSgrWarning = "\x1b[37;41m";  // white on red
constexpr const char* kSgrBadData = "\x1b[30;43m";  // black on yellow
constexpr const char* kSgrGreen = "\x1b[32m";
constexpr const char* kSgrYellow = "\x1b[33m";
constexpr const char* kSgrRed = "\x1b[31m";
constexpr const char* kSgrMagenta = "\x1b[35m";
constexpr const char* kSgrCyan = "\x1b[36m";
constexpr const char* kSgrBarFilled = "\x1b[30;46m";
constexpr const char* kSgrBarEmpty = "\x1b[30;44m";

}  // namespace common
