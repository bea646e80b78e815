#pragma once
// The gains of one run of either program, as altfil-design judges them: the
// gains its report ends on, the settled gains the page's continuation
// reaches, and the 16-bit fixed-point gains the report's bytes hold, each
// by name (K1 first), with what the run was: its report, status and passes,
// its sample period and noise variances.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/response/gain_set.hpp"
#include "text/fixed_point.hpp"

namespace altfil::design {

enum class gain_kind { reported, settled, fixed_point };

// "reported", "settled", "fixed-point".
std::string_view name_of(gain_kind kind) noexcept;
// The kind of that name, if it is one.
std::optional<gain_kind> gain_kind_named(std::string_view name) noexcept;

struct program_gains {
    std::string program;                 // "altfil32" or "altfil31"
    std::vector<std::string> arguments;  // the argument texts, as given
    // The program's exit status for these arguments, and what it prints:
    // the usage line alone (status 1) for a wrong count, else its report.
    int status = 0;
    std::string output;
    bool has_report = false;

    // The rest only with a report.
    std::int32_t passes = 0;  // the report's pass count
    bool converged = false;
    double sample_period = 0.0;
    noise_variances noise;
    measurements measured = measurements::altitude;

    std::vector<double> reported;     // the report's gains
    std::vector<double> fixed_point;  // trunc(g × 65536) / 65536 of the report's gains
    // With `settle` only: where the continuation stopped, and whether a pass
    // changed no gain by more than one part in 10^12 there (false: the pass
    // bound stopped it).
    std::vector<double> settled;
    std::int32_t settled_passes = 0;
    bool settled_within_bound = false;

    const std::vector<double>& gains(gain_kind kind) const noexcept;
    // The set as the response analysis takes it.
    gain_set as_gain_set(gain_kind kind) const noexcept;
};

// The HI and LO bytes the report prints for each gain (its rule, whatever
// the gain).
std::vector<fixed_point_gain> bytes_of(std::span<const double> gains);

// A run of the program named `program` ("altfil32" or "altfil31") on these
// argument texts, each read up to its first NUL as a command line would
// pass it; nothing for another name. With `settle` the continuation runs
// until the gains settle (some thousands of passes for typical arguments,
// to the pass bound at most).
std::optional<program_gains> run_program_named(std::string_view program, std::span<const std::string> arguments,
                                               bool settle = true);

// The names of the programs, as run_program_named takes them.
inline constexpr std::string_view program_names[] = {"altfil32", "altfil31"};

}  // namespace altfil::design
