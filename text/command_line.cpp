#include "text/command_line.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace altfil {
namespace {

// The lone argument is exactly `option`, and the program has a text for it.
bool asks_for(int argc, const char* const* argv, std::string_view option, bool has_text) {
    return argc == 2 && has_text && std::string_view(argv[1]) == option;
}

bool write_all(std::string_view first, std::span<const std::string_view> rest) {
    bool written = write_standard_output(first);
    for (const std::string_view piece : rest) {
        written = written && write_standard_output(piece);
    }
    return written;
}

int written_or_failed(bool written, int status) { return written ? status : status_output_failed; }

// When memory has run out so far that not even the exception can be thrown,
// the runtime calls the terminate handler instead; its default one would
// write to standard error and abort. This one ends the program as a report
// that could not be made ends it: status 3, and nothing written. Any other
// way here is a fault of the program, which aborts.
[[noreturn]] void end_without_report() noexcept {
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            std::_Exit(status_output_failed);
        } catch (...) {
        }
        std::abort();
    }
    std::_Exit(status_output_failed);
}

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

int run_program(int argc, const char* const* argv, int argument_count, const program_texts& texts,
                report_maker make_report) noexcept {
    std::set_terminate(end_without_report);
    if (asks_for(argc, argv, "--help", !texts.help.empty())) {
        return written_or_failed(write_all(texts.usage, texts.help), status_report);
    }
    if (asks_for(argc, argv, "--version", !texts.version.empty())) {
        return written_or_failed(write_standard_output(texts.version), status_report);
    }
    if (argc - 1 != argument_count) {
        write_standard_output(texts.usage);  // the status tells of the error either way
        return status_usage;
    }
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argument_count));
    try {
        const finished_report report = make_report(arguments);
        return written_or_failed(write_standard_output(report.text), report_status(report));
    } catch (const std::bad_alloc&) {
        // No report could be made (memory ran out while it was built):
        // nothing has been written, and nothing goes to standard error.
        return status_output_failed;
    }
}

int run_program(int argc, const char* const* argv, int argument_count, std::string_view usage,
                report_maker make_report) noexcept {
    return run_program(argc, argv, argument_count, program_texts{usage, {}, {}}, make_report);
}

}  // namespace altfil
