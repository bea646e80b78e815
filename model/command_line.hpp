#pragma once
// What both programs do around their computation: check the argument count,
// write the usage line or the report to standard output, and choose the
// exit status. Nothing is ever written to standard error, and no exception
// leaves run_program.

#include <span>
#include <string>
#include <string_view>

namespace altfil {

enum exit_status : int {
    status_report = 0,            // a complete report of gains that converged
    status_usage = 1,             // wrong number of arguments: the usage line only
    status_not_converged = 2,     // a complete report of a run stopped at the pass bound
    status_output_failed = 3,     // the report could not be produced, or standard output could not be written
    status_gains_not_finite = 4,  // a complete report in which some gain is NaN or an infinity
};

struct finished_report {
    std::string text;
    bool converged;     // false when the run stopped at the pass bound
    bool gains_finite;  // false when some gain is NaN or an infinity
};

// The status after a report that was written out: 4 when some gain is not a
// finite number, whether the run converged or not; otherwise 0, or 2 for a
// run stopped at the pass bound.
constexpr int report_status(const finished_report& report) noexcept {
    if (!report.gains_finite) {
        return status_gains_not_finite;
    }
    return report.converged ? status_report : status_not_converged;
}

// True when no gain is NaN or an infinity.
bool all_finite(std::span<const double> gains) noexcept;

using report_maker = finished_report (*)(std::span<const char* const> arguments);

// Runs one program: with exactly `argument_count` arguments after the
// program name, writes make_report(arguments), with report_status, or
// status 3 if standard output could not be written; otherwise writes
// `usage`, with status 1. If make_report throws (memory ran out) nothing is
// written and the status is 3.
int run_program(int argc, const char* const* argv, int argument_count, std::string_view usage,
                report_maker make_report) noexcept;

// Writes the text to standard output and flushes it; false if that failed.
bool write_standard_output(std::string_view text) noexcept;

}  // namespace altfil
