#pragma once
// altfil32's rules, in one place: its name and arguments, its usage line
// and help, how the arguments become the filter's inputs, its filter, the
// order of its gains' names and its finished report (see
// program/descriptor.hpp for what is done with them).

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "altfil32/two_sensor_arguments.hpp"
#include "altfil32/two_sensor_help.hpp"
#include "altfil32/two_sensor_iteration.hpp"
#include "program/descriptor.hpp"
#include "text/command_line.hpp"

namespace altfil {

struct two_sensor_program {
    static constexpr std::string_view name = "altfil32";
    static constexpr std::size_t argument_count = 4;
    static constexpr std::string_view usage =
        "Usage: altfil <sample rate> <accel noise> <pressure noise> <measurement/model noise ratio>\n";
    static constexpr std::span<const std::string_view> help = two_sensor_help;

    using inputs = two_sensor_inputs;
    using filter = two_sensor_filter;
    using gains = two_sensor_gains;

    // K1 ... K6 as indexes into the gains in their stored order: the
    // altitude measurement's gains of altitude, velocity and acceleration
    // (column 0), then the acceleration measurement's (column 1).
    static constexpr std::array<std::size_t, 6> stored_index_by_name{0, 2, 4, 1, 3, 5};

    static inputs inputs_from(std::span<const char* const> arguments) { return two_sensor_inputs_from(arguments); }

    // The report of a run that ended with this filter, whether it converged
    // and whether every gain is a finite number.
    static finished_report report(const inputs& in, std::span<const char* const> arguments, const filter& f);
};

}  // namespace altfil
