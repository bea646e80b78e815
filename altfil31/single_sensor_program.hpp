#pragma once
// altfil31's rules, in one place: its name and arguments, its usage line
// and help, how the arguments become the filter's inputs, its filter, the
// order of its gains' names and its finished report (see
// program/descriptor.hpp for what is done with them).

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "altfil31/single_sensor_arguments.hpp"
#include "altfil31/single_sensor_help.hpp"
#include "altfil31/single_sensor_iteration.hpp"
#include "program/descriptor.hpp"
#include "text/command_line.hpp"

namespace altfil {

struct single_sensor_program {
    static constexpr std::string_view name = "altfil31";
    static constexpr std::size_t argument_count = 3;
    static constexpr std::string_view usage =
        "Usage: altfil <sample rate> <measurement noise> <measurement/model noise ratio>\n";
    static constexpr std::span<const std::string_view> help = single_sensor_help;

    using inputs = single_sensor_inputs;
    using filter = single_sensor_filter;
    using gains = single_sensor_gains;

    // K1 ... K3: the gains of altitude, velocity and acceleration.
    static constexpr std::array<std::size_t, 3> stored_index_by_name{0, 1, 2};

    static inputs inputs_from(std::span<const char* const> arguments) { return single_sensor_inputs_from(arguments); }

    // The report of a run that ended with this filter, whether it converged
    // and whether every gain is a finite number.
    static finished_report report(const inputs& in, std::span<const char* const> arguments, const filter& f);
};

}  // namespace altfil
