/*
 * Runs one of the two programs on argument texts and gathers its report and gains in one record.
 * run_program_named picks the program by exact name, and run_as takes the same steps for either,
 * with the differences coming from the program's descriptor type. It reads the inputs, makes the
 * passes, writes the report from the filter as it stood at the report's pass and then copies out
 * the gains; the lookups after it pick one kind of gain from the finished record.
 */
#include "design/gains/program_gains.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "altfil31/single_sensor_program.hpp"
#include "altfil32/two_sensor_program.hpp"
#include "filter/settling_run.hpp"
#include "program/descriptor.hpp"

namespace altfil::design {
namespace {

noise_variances noise_of(const two_sensor_inputs& in) noexcept {
    return {in.altitude_variance, in.acceleration_variance, in.model_variance};
}
noise_variances noise_of(const single_sensor_inputs& in) noexcept {
    return {in.measurement_variance, 0.0, in.model_variance};
}

// There are three gains for each measurement, one a state: six mean altitude and acceleration,
// three mean altitude alone.
template <class P>
constexpr measurements measured_by = gain_count<P> == 6 ? measurements::altitude_and_acceleration
                                                        : measurements::altitude;

template <class Array>
std::vector<double> as_vector(const Array& values) {
    // Iterators do not convert to double, so the braces choose the range constructor and not a
    // list of two elements.
    return {values.begin(), values.end()};
}

template <program_descriptor P>
program_gains run_as(std::span<const std::string> texts, bool settle) {
    program_gains run;
    run.program = std::string(P::name);
    for (const std::string& text : texts) {
        run.arguments.emplace_back(text.c_str());  // up to the first NUL
    }
    // With a wrong count the gains stay empty and has_report stays false, so a caller must look at
    // it before using the rest.
    if (run.arguments.size() != P::argument_count) {
        run.status = status_usage;
        run.output = std::string(P::usage);
        return run;
    }
    // Filled only once run.arguments is complete, since a later addition could move the strings
    // and leave these pointers dangling.
    std::vector<const char*> pointers;
    for (const std::string& text : run.arguments) {
        pointers.push_back(text.c_str());
    }
    const typename P::inputs inputs = P::inputs_from(pointers);
    const typename P::filter start(inputs);
    // With the continuation, the page's run; without, the program's own.
    settling_run<typename P::filter> passes(start);
    typename P::filter reported = start;
    // With settling, one run gives both the filter at the report's pass and the one it ends on, so
    // the reported and the settled gains come from the same sequence of passes.
    if (settle) {
        passes.finish();
    } else {
        run_passes(reported, pass_bound);
    }
    const typename P::filter& at_report = settle ? passes.at_report() : reported;
    const finished_report report = P::report(inputs, pointers, at_report);
    run.status = report_status(report);
    run.output = report.text;
    run.has_report = true;
    run.passes = at_report.iterations();
    run.converged = report.converged;
    run.sample_period = inputs.sample_period;
    run.noise = noise_of(inputs);
    run.measured = measured_by<P>;
    run.reported = as_vector(gains_by_name<P>(at_report.gain()));
    // Cut from the reported gains, not the settled ones: 0.3 becomes 19660 / 65536 =
    // 0.29998779296875.
    for (const double g : run.reported) {
        run.fixed_point.push_back(fixed_point_cut(g));
    }
    if (settle) {
        run.settled = as_vector(gains_by_name<P>(passes.current().gain()));
        run.settled_passes = passes.current().iterations();
        run.settled_within_bound = passes.settled();
    }
    return run;
}

}  // namespace

std::string_view name_of(gain_kind kind) noexcept {
    switch (kind) {
        case gain_kind::reported:
            return "reported";
        case gain_kind::settled:
            return "settled";
        case gain_kind::fixed_point:
            return "fixed-point";
    }
    return "";
}

std::optional<gain_kind> gain_kind_named(std::string_view name) noexcept {
    // A new kind must be added to this list too, or its name would not be found.
    for (const gain_kind kind : {gain_kind::reported, gain_kind::settled, gain_kind::fixed_point}) {
        if (name == name_of(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

const std::vector<double>& program_gains::gains(gain_kind kind) const noexcept {
    switch (kind) {
        case gain_kind::settled:
            return settled;
        case gain_kind::fixed_point:
            return fixed_point;
        case gain_kind::reported:
            break;
    }
    return reported;
}

gain_set program_gains::as_gain_set(gain_kind kind) const noexcept {
    const std::vector<double>& k = gains(kind);
    // The size tests protect the indexing: the settled gains are empty after a run without
    // settling, and the last return then gives a set with value-initialized gains.
    if (measured == measurements::altitude_and_acceleration && k.size() == 6) {
        return altfil32_gains(sample_period, {k[0], k[1], k[2], k[3], k[4], k[5]});
    }
    if (k.size() == 3) {
        return altfil31_gains(sample_period, {k[0], k[1], k[2]});
    }
    return gain_set{sample_period, measured, {}};
}

std::vector<fixed_point_gain> bytes_of(std::span<const double> gains) {
    std::vector<fixed_point_gain> bytes;
    for (const double g : gains) {
        bytes.push_back(encode_fixed_point(g));
    }
    return bytes;
}

std::optional<program_gains> run_program_named(std::string_view program, std::span<const std::string> arguments,
                                               bool settle) {
    if (program == two_sensor_program::name) {
        return run_as<two_sensor_program>(arguments, settle);
    }
    if (program == single_sensor_program::name) {
        return run_as<single_sensor_program>(arguments, settle);
    }
    return std::nullopt;
}

}  // namespace altfil::design
