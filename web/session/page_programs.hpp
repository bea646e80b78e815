#pragma once
// What the page needs to know of each program: its filter, how its argument
// texts become the filter's inputs, how its report is made from the filter
// where the run ended, and the order of its gains' names.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "text/command_line.hpp"
#include "altfil31/single_sensor_arguments.hpp"
#include "altfil31/single_sensor_iteration.hpp"
#include "altfil31/single_sensor_report.hpp"
#include "altfil32/two_sensor_arguments.hpp"
#include "altfil32/two_sensor_iteration.hpp"
#include "altfil32/two_sensor_report.hpp"

namespace altfil::web {

struct two_sensor_page_program {
    static constexpr std::string_view name = "altfil32";
    static constexpr std::size_t argument_count = 4;
    using inputs = two_sensor_inputs;
    using filter = two_sensor_filter;
    // K1 ... K6 as indexes into the gains in their stored order
    // (gain(0,0), gain(0,1), gain(1,0), gain(1,1), gain(2,0), gain(2,1)).
    static constexpr std::array<std::size_t, 6> stored_index_by_name{0, 2, 4, 1, 3, 5};

    static inputs inputs_from(std::span<const char* const> arguments) { return two_sensor_inputs_from(arguments); }

    // What two_sensor_program returns for a run that ended with this filter.
    static finished_report report(const inputs& in, std::span<const char* const> arguments, const filter& f) {
        const two_sensor_result result{f.p_estimate(), f.gain(), f.iterations(), f.converged()};
        return {two_sensor_report(in, arguments[0], result), result.converged, all_finite(result.gain.in_row_order())};
    }
};

struct single_sensor_page_program {
    static constexpr std::string_view name = "altfil31";
    static constexpr std::size_t argument_count = 3;
    using inputs = single_sensor_inputs;
    using filter = single_sensor_filter;
    static constexpr std::array<std::size_t, 3> stored_index_by_name{0, 1, 2};

    static inputs inputs_from(std::span<const char* const> arguments) { return single_sensor_inputs_from(arguments); }

    // What single_sensor_program returns for a run that ended with this filter.
    static finished_report report(const inputs& in, std::span<const char* const>, const filter& f) {
        const single_sensor_result result{f.gain(), f.iterations(), f.converged()};
        return {single_sensor_report(in, result), result.converged, all_finite(result.gain)};
    }
};

}  // namespace altfil::web
