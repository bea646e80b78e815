#include "command_line.hpp"

#include <cmath>
#include <cstdio>

namespace altfil {

bool all_finite(std::span<const double> gains) noexcept {
    for (const double gain : gains) {
        if (!std::isfinite(gain)) {
            return false;
        }
    }
    return true;
}

bool write_standard_output(std::string_view text) {
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    return written == text.size() && std::fflush(stdout) == 0;
}

int run_program(int argc, const char* const* argv, int argument_count, std::string_view usage,
                finished_report (*make_report)(std::span<const char* const> arguments)) {
    if (argc - 1 != argument_count) {
        write_standard_output(usage);  // the status tells of the error either way
        return status_usage;
    }
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argument_count));
    const finished_report report = make_report(arguments);
    if (!write_standard_output(report.text)) {
        return status_output_failed;
    }
    return report_status(report);
}

}  // namespace altfil
