#pragma once
// What both programs do around their computation: check the argument list,
// write the usage line, the help, the version or the report to standard
// output, and choose the exit status. Nothing is ever written to standard
// error, and no exception leaves run_program.

#include <span>
#include <string>
#include <string_view>

namespace altfil {

enum exit_status : int {
    status_report = 0,            // a complete report of gains that converged; or the help or the version
    status_usage = 1,             // wrong argument list: the usage line only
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

// The texts a program prints besides its report.
struct program_texts {
    std::string_view usage;                  // the usage line, printed alone after a wrong argument list
    std::span<const std::string_view> help;  // its pieces, printed after the usage line for the lone argument `--help`
    std::string_view version;                // printed for the lone argument `--version`
};

using report_maker = finished_report (*)(std::span<const char* const> arguments);

// Runs one program. With the lone argument `--help` (exactly that text)
// writes the usage line and the help, with the lone argument `--version` the
// version, both with status 0 (3 if standard output could not be written);
// with exactly `argument_count` arguments writes make_report(arguments),
// whatever their texts, with report_status; otherwise writes the usage line,
// with status 1. If make_report throws std::bad_alloc (memory ran out) nothing is written and
// the status is 3. A program without help or version text (empty) treats
// that argument as any other.
int run_program(int argc, const char* const* argv, int argument_count, const program_texts& texts,
                report_maker make_report) noexcept;

// The same without help and version: `--help` and `--version` are arguments
// like any other.
int run_program(int argc, const char* const* argv, int argument_count, std::string_view usage,
                report_maker make_report) noexcept;

// Writes the text to standard output and flushes it; false if that failed.
bool write_standard_output(std::string_view text) noexcept;

}  // namespace altfil
