#include "command_line.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace altfil {
namespace {

// When memory has run out so far that not even the exception can be thrown,
// the runtime calls the terminate handler instead; its default one would
// write to standard error and abort. This one ends the program as a report
// that could not be made ends it: status 3, and nothing written.
[[noreturn]] void end_without_report() noexcept { std::_Exit(status_output_failed); }

}  // namespace

bool all_finite(std::span<const double> gains) noexcept {
    for (const double gain : gains) {
        if (!std::isfinite(gain)) {
            return false;
        }
    }
    return true;
}

bool write_standard_output(std::string_view text) noexcept {
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    return written == text.size() && std::fflush(stdout) == 0;
}

int run_program(int argc, const char* const* argv, int argument_count, std::string_view usage,
                report_maker make_report) noexcept {
    std::set_terminate(end_without_report);
    if (argc - 1 != argument_count) {
        write_standard_output(usage);  // the status tells of the error either way
        return status_usage;
    }
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argument_count));
    try {
        const finished_report report = make_report(arguments);
        return write_standard_output(report.text) ? report_status(report) : status_output_failed;
    } catch (...) {
        // No report could be made (memory ran out while it was built):
        // nothing has been written, and nothing goes to standard error.
        return status_output_failed;
    }
}

}  // namespace altfil
