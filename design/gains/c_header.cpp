/*
 * Builds the text of a C header from finished runs: a leading comment that describes each run,
 * then, inside an include guard, two constants for each gain that has a 16-bit fraction. The gain
 * kind in the options decides which gains are read from a run, so for settled gains the runs must
 * have been made with settling on; otherwise the vector is empty and no constants appear. Free
 * text passes through comment_safe, but the prefix and name parts are written as they stand and
 * must already form C names.
 */
#include "design/gains/c_header.hpp"

#include "text/double_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace altfil::design {
namespace {

bool is_name_character(char c, bool first) noexcept {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return letter || (!first && c >= '0' && c <= '9');
}

// A text as it may stand inside a C comment: "*/" broken up, and every
// byte below 0x20 or 0x7f written as \xHH.
std::string comment_safe(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, since a plain char may be signed, and a byte such as 0xc3 would then be
        // negative and be escaped as if it were a control character.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
            out += escaped;
        } else if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/') {
            out += "*\\/";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// 17 significant digits, as a C double constant.
std::string double_constant(double value) {
    std::string text = significant_text(value, 17);
    // The n finds nan and inf, which take no suffix; a whole number such as 20 becomes 20.0, as 20
    // alone would be an int in C.
    if (text.find_first_of(".en") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// Why a gain has no 16-bit fraction, or nothing.
const char* fault_of(double gain) noexcept {
    // NaN needs its own test, because both comparisons below are false for it and it would pass as
    // a valid gain. Infinity is tested before the sign, so minus infinity is called infinite.
    if (std::isnan(gain)) {
        return "is NaN";
    }
    if (std::isinf(gain)) {
        return "is infinite";
    }
    if (gain < 0.0) {
        return "is negative";
    }
    // 1 * 65536 is 65536, one more than 16 bits hold.
    if (gain >= 1.0) {
        return "is 1 or more";
    }
    return nullptr;
}

// What each gain multiplies, by name.
const char* role_of(measurements measured, std::size_t k) noexcept {
    // k counts from 0 and must be below 6 for two measurements, below 3 for one: k = 3 is K4, the
    // first gain of the acceleration innovation.
    static constexpr const char* two[] = {
        "altitude gain of the altitude innovation",      "velocity gain of the altitude innovation",
        "acceleration gain of the altitude innovation",  "altitude gain of the acceleration innovation",
        "velocity gain of the acceleration innovation",  "acceleration gain of the acceleration innovation"};
    static constexpr const char* one[] = {"altitude gain", "velocity gain", "acceleration gain"};
    return measured == measurements::altitude_and_acceleration ? two[k] : one[k];
}

std::string status_words(int status) {
    switch (status) {
        case 0:
            return "the gains converged";
        case 2:
            return "stopped at the pass bound without converging";
        case 4:
            return "some gain is NaN or infinite";
        default:
            return "status " + std::to_string(status);
    }
}

void describe_run(std::string& out, const program_gains& run, gain_kind gains) {
    std::string command = run.program;
    for (const std::string& a : run.arguments) {
        command += ' ';
        command += a;
    }
    out += " * " + comment_safe(command) + "\n";
    out += " *   sample period " + double_constant(run.sample_period) + " s; noise variances: ";
    if (run.measured == measurements::altitude_and_acceleration) {
        out += "altitude " + double_constant(run.noise.altitude) + " ft^2, acceleration " +
               double_constant(run.noise.acceleration) + " (ft/s^2)^2, model " + double_constant(run.noise.model) +
               " (ft/s^2)^2\n";
    } else {
        out += "altitude " + double_constant(run.noise.altitude) + " ft^2, model " +
               double_constant(run.noise.model) + " (ft/s^2)^2\n";
    }
    out += " *   the report: " + std::to_string(run.passes) + " passes, exit status " + std::to_string(run.status) +
           " (" + status_words(run.status) + ")\n";
    if (gains == gain_kind::settled) {
        out += " *   the settled gains: " + std::to_string(run.settled_passes) + " passes, " +
               (run.settled_within_bound ? "no gain changing by more than one part in 10^12"
                                         : "stopped at the pass bound with some gain still changing") +
               "\n";
    }
}

}  // namespace

bool is_name_prefix(std::string_view prefix) noexcept {
    // An empty prefix passes, since the loop then tests nothing; a digit is refused only in the
    // first place.
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (!is_name_character(prefix[i], i == 0)) {
            return false;
        }
    }
    return true;
}

c_header make_c_header(const std::vector<c_header_set>& sets, const c_header_options& options) {
    c_header header;
    std::string& out = header.text;
    const std::string& prefix = options.prefix;
    out += "/* Gains of the three-state altitude Kalman filter (altitude, velocity,\n";
    out += " * acceleration), for fixed-point filter code.\n";
    if (!options.command.empty()) {
        out += " * Made by: " + comment_safe(options.command) + "\n";
    }
    out += " *\n";
    out += " * " + prefix + "<set>K<n> is the gain as the 16-bit fraction trunc(gain * 65536),\n";
    out += " * HI * 256 + LO of the report's bytes, and " + prefix + "<set>K<n>_VALUE the gain\n";
    out += " * to 17 significant digits. The " + std::string(name_of(options.gains)) + " gains of:\n";
    for (const c_header_set& set : sets) {
        describe_run(out, *set.run, options.gains);
    }
    out += " */\n";
    // The guard depends on the prefix alone, so of two headers with the same prefix included
    // together only the first takes effect.
    const std::string guard = prefix + "GAINS_H";
    out += "#ifndef " + guard + "\n#define " + guard + "\n";
    for (const c_header_set& set : sets) {
        const program_gains& run = *set.run;
        const std::vector<double>& gains = run.gains(options.gains);
        out += "\n";
        for (std::size_t k = 0; k < gains.size(); ++k) {
            const std::string name = prefix + set.name_part + "K" + std::to_string(k + 1);
            const char* fault = fault_of(gains[k]);
            // A gain without a fraction gets an #error in place of its two constants, and the loop
            // goes on, so that each such gain is named.
            if (fault != nullptr) {
                header.has_error = true;
                out += "#error \"" + name + " " + fault + " (" + comment_safe(double_constant(gains[k])) +
                       "): it has no 16-bit fraction\"\n";
                continue;
            }
            const fixed_point_gain bytes = encode_fixed_point(gains[k]);
            // 0.3 * 65536 is 19660.8, cut to 19660: HI 76 and LO 204 give 76 * 256 + 204 = 19660,
            // written 0x4CCCu. The fault test keeps the fraction at 0xFFFF or below, hence four
            // digits.
            const auto fraction = static_cast<std::uint32_t>(bytes.hi) * 256U + static_cast<std::uint32_t>(bytes.lo);
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%04Xu", static_cast<unsigned>(fraction));
            out += "#define " + name + " " + hex + " /* " + role_of(run.measured, k) + " */\n";
            out += "#define " + name + "_VALUE " + double_constant(gains[k]) + "\n";
        }
    }
    out += "\n#endif /* " + guard + " */\n";
    return header;
}

}  // namespace altfil::design
