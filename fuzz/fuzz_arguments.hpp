#pragma once
// Argument texts from a fuzzer's input: the bytes split at NUL, which no
// argument can hold.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "text/command_line.hpp"
#include "fuzz/report_reader.hpp"

namespace altfil::fuzzing {

using altfil::finished_report;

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

// One run of a program's computation on argument texts from the input,
// with the lowered pass bound; it must end with status 0, 2 or 4.
template <std::size_t Count>
finished_report run_fuzzed(const std::array<std::string, Count>& texts,
                           finished_report (*program)(std::span<const char* const>, std::int32_t)) {
    const auto arguments = argument_pointers(texts);
    finished_report report = program(arguments, fuzz_pass_bound);
    const int status = report_status(report);
    if (status != 0 && status != 2 && status != 4) {
        fail("status " + std::to_string(status), report.text);
    }
    return report;
}

// Status 4 exactly when some decimal gain of the report printed as Inf, -Inf
// or NaN.
inline void status_follows_gains(const finished_report& report, bool some_gain_not_finite) {
    if ((report_status(report) == 4) != some_gain_not_finite) {
        fail("status " + std::to_string(report_status(report)) + " for these gains", report.text);
    }
}

}  // namespace altfil::fuzzing
