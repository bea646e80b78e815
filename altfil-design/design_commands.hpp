#pragma once
// altfil-design's subcommands, each from its own arguments (those after the
// subcommand's name) to its exit status. Each writes its answer to standard
// output and its errors, one line each, to standard error.

#include <span>
#include <string_view>

namespace altfil::design {

// The exit statuses, as the manual page lists them.
enum design_status : int {
    design_done = 0,             // the answer is complete; the run's gains converged and are finite
    design_usage = 1,            // the command line is wrong: nothing but a message on standard error
    design_not_converged = 2,    // complete; the program's run stopped at the pass bound, as its status 2
    design_output_failed = 3,    // the answer could not be written, or memory ran out
    design_gains_not_finite = 4, // complete; some gain of the run is NaN or infinite, as its status 4
    design_no_fraction = 5,      // header: some gain has no 16-bit fraction; the header holds an #error
    design_unreadable_file = 6,  // log: the file cannot be opened or read
    design_unusable_log = 7,     // log: the file is no log that can be used (the message says why)
};

int response_command(std::span<const char* const> arguments);
int header_command(std::span<const char* const> arguments);
int sweep_command(std::span<const char* const> arguments);
int log_command(std::span<const char* const> arguments);

// Shared by the subcommands: writes `text` to standard output, false if
// that failed; writes "altfil-design: <message>" and a line end to
// standard error.
bool write_out(std::string_view text) noexcept;
void complain(std::string_view message) noexcept;

}  // namespace altfil::design
