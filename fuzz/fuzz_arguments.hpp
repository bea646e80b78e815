#pragma once
// Argument texts from a fuzzer's input: the bytes split at NUL, which no
// argument can hold.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace altfil::fuzzing {

template <std::size_t Count>
std::array<std::string, Count> split_arguments(const std::uint8_t* data, std::size_t size) {
    std::array<std::string, Count> texts;
    std::size_t which = 0;
    for (std::size_t i = 0; i < size && which < Count; ++i) {
        if (data[i] == 0) {
            ++which;
        } else {
            texts[which] += static_cast<char>(data[i]);
        }
    }
    return texts;
}

template <std::size_t Count>
std::array<const char*, Count> argument_pointers(const std::array<std::string, Count>& texts) {
    std::array<const char*, Count> pointers{};
    for (std::size_t i = 0; i < Count; ++i) {
        pointers[i] = texts[i].c_str();
    }
    return pointers;
}

// Few enough passes that every input stays fast.
inline constexpr std::int32_t fuzz_pass_bound = 20'000;

}  // namespace altfil::fuzzing
