// The "|"-separated argument lists of a download run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace telvora {

inline constexpr std::size_t kMaxArgument = 4095;  // bytes of one argument text
inline constexpr std::size_t kMaxEntries = 256;    // entries of one list
inline constexpr std::size_t kMaxFileName = 1023;  // bytes of a file name
inline constexpr std::size_t kMaxFolder = 2047;    // bytes of a folder
inline constexpr std::size_t kMaxPath = 2047;      // bytes of a full address or local path

// Splits at "|": a run of separators counts as one and leading or trailing ones are ignored,
// so no entry is empty.
std::vector<std::string> splitList(const std::string &text);

// Each entry read as a C string-to-integer conversion reads it; a text that is no number and a
// negative number give 0.
std::vector<std::int64_t> splitSizes(const std::string &text);

}  // namespace telvora
