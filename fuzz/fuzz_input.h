// What the fuzz entry points share: the separator of two-file inputs and a
// scratch directory of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Stands between the two files of an input that carries two (a YRN.CFG and
// a fee log); bytes no text file of either kind holds.
inline constexpr std::string_view kPairSeparator{"\n\0\1YRN\1\0\n", 10};

// The bytes before and after the first separator; without one, `first` is
// empty and `second` is the whole input.
void splitPair(std::string_view input, std::string_view& first, std::string_view& second);

// A directory of this process under TMPDIR (or /tmp), made on first use and
// removed with everything in it when the process ends normally.
const std::string& scratchDirectory();

// Writes the bytes as the whole file; aborts when it cannot.
void writeWholeFile(const std::string& path, std::string_view data);

inline std::string_view asText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Aborts when file descriptors are left open by a run: a fee monitor that
// leaks one per log would run out of them.
void checkNoOpenFilesLeft();
