#pragma once
// What is done with either program, from its descriptor. Each program's
// rules live in one place, its descriptor (two_sensor_program in
// altfil32/two_sensor_program.hpp, single_sensor_program in
// altfil31/single_sensor_program.hpp): its name, its arguments and usage,
// how they become its filter's inputs, its filter, the order of its gains'
// names and its finished report. Its main, the page, the design tools and
// the tests all take them from there.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "filter/pass_bound.hpp"
#include "filter/run_loop.hpp"
#include "text/command_line.hpp"

namespace altfil {

template <class P>
concept program_descriptor = requires(std::span<const char* const> arguments, const typename P::inputs& inputs,
                                      const typename P::filter& filter) {
    { P::name } -> std::convertible_to<std::string_view>;
    { P::argument_count } -> std::convertible_to<std::size_t>;
    { P::usage } -> std::convertible_to<std::string_view>;
    { P::help } -> std::convertible_to<std::span<const std::string_view>>;
    { P::stored_index_by_name[0] } -> std::convertible_to<std::size_t>;
    { P::inputs_from(arguments) } -> std::same_as<typename P::inputs>;
    { filter.gain() } -> std::same_as<const typename P::gains&>;
    { P::report(inputs, arguments, filter) } -> std::same_as<finished_report>;
};

// The number of a program's gains, K1 ... K6 or K1 ... K3.
template <class P>
inline constexpr std::size_t gain_count = P::stored_index_by_name.size();

// The gains in the order of their names, K1 first.
template <class P>
constexpr std::array<double, gain_count<P>> gains_by_name(const typename P::gains& gains) noexcept {
    std::array<double, gain_count<P>> named{};
    for (std::size_t k = 0; k < named.size(); ++k) {
        named[k] = gains.elements[P::stored_index_by_name[k]];
    }
    return named;
}

// The program's whole computation, from its argument texts (exactly
// argument_count of them) to its finished report: the inputs, the passes to
// the end condition or `max_passes` (the program always uses the pass
// bound), and the report, from which report_status chooses the exit status.
template <program_descriptor P>
finished_report finished_report_of(std::span<const char* const> arguments, std::int32_t max_passes = pass_bound) {
    const typename P::inputs inputs = P::inputs_from(arguments);
    typename P::filter filter(inputs);
    run_passes(filter, max_passes);
    return P::report(inputs, arguments, filter);
}

// The program's main: the help, the version, the usage line or the report,
// and the exit status.
template <program_descriptor P>
int program_main(int argc, const char* const* argv, std::string_view version) noexcept {
    const program_texts texts{P::usage, P::help, version};
    return run_program(argc, argv, static_cast<int>(P::argument_count), texts,
                       [](std::span<const char* const> arguments) { return finished_report_of<P>(arguments); });
}

}  // namespace altfil
