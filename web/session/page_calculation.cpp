/*
 * Runs a program of the page on its argument texts, a slice of passes at a time. start_calculation
 * picks the program by name, and start either wraps a fixed text (help, version, usage) in a
 * printed_calculation or builds a program_calculation around a settling_run. Each call of advance
 * feeds the gains of the passes to the trace, and the first call that leaves the report phase also
 * makes the report and the status. A caller therefore repeats advance until it returns the
 * finished phase, and reads the report only once has_report is true.
 */
#include "web/session/page_calculation.hpp"

#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "text/argument_conversion.hpp"
#include "text/command_line.hpp"
#include "altfil31/single_sensor_program.hpp"
#include "altfil32/two_sensor_program.hpp"
#include "program/descriptor.hpp"
#include "filter/settling_run.hpp"

namespace altfil::web {
namespace {

template <class Program>
class program_calculation final : public page_calculation {
public:
    static constexpr std::size_t gains = altfil::gain_count<Program>;

    // The members are built in the order they are declared, each from the one before: the pointers
    // from the texts, the inputs from the pointers, the filter from the inputs. `texts` must hold
    // at least argument_count entries, which start has checked; with fewer, the copied range would
    // run past its end.
    program_calculation(std::span<const std::string> texts, std::int32_t max_passes)
        : texts_(texts.begin(), texts.begin() + Program::argument_count),
          pointers_(argument_pointers(texts_)),
          inputs_(Program::inputs_from(pointers_)),
          run_(typename Program::filter(inputs_), max_passes),
          trace_(gains) {}

    // Passes really made reach the trace one by one through the first callback, while rounds that
    // were only counted arrive as a block through the second. Both callbacks use this object, so
    // the trace and the counters are up to date when the call returns.
    int advance(std::int32_t budget) override {
        const settling_phase phase = run_.advance(
            budget,
            [this](const typename Program::filter& f) { trace_.record(f.iterations(), gains_by_name<Program>(f.gain())); },
            [this](const counted_rounds<gains>& rounds) { record_counted(rounds); });
        // One slice may go past the report's passes into the continuation or to the end, so the
        // test is for having left the phase, and the flag keeps the report from being made twice.
        // It is made from at_report(), not current(), so later passes do not show in it.
        if (phase != settling_phase::report && !report_made_) {
            const finished_report finished = Program::report(inputs_, pointers_, run_.at_report());
            report_ = finished.text;
            status_ = report_status(finished);
            report_made_ = true;
        }
        return static_cast<int>(phase);
    }

    std::int32_t passes() const override { return run_.current().iterations(); }
    std::int32_t counted_passes() const override { return counted_passes_; }
    std::int32_t counted_period() const override { return counted_period_; }
    std::size_t gain_count() const override { return gains; }
    bool has_report() const override { return report_made_; }
    const std::string& report() const override { return report_; }
    int status() const override { return status_; }
    std::int32_t report_passes() const override { return run_.at_report().iterations(); }

    // `k` counts the gains by name from 0 and is not checked here, so it must be below
    // gain_count().
    double reported_gain(std::size_t k) const override { return gains_by_name<Program>(run_.at_report().gain())[k]; }
    double latest_gain(std::size_t k) const override { return gains_by_name<Program>(run_.current().gain())[k]; }
    std::int32_t last_change(std::size_t k) const override {
        // The run numbers the gains in their stored order, so the name's index is translated
        // first. With the two-sensor table 0, 2, 4, 1, 3, 5, k = 1 (K2) asks for stored index 2,
        // which is gain(1,0).
        return run_.last_change(Program::stored_index_by_name[k]);
    }
    bool settled() const override { return run_.settled(); }
    const gain_trace& trace() const override { return trace_; }

private:
    // Passes counted without being made, for the chart: their gains by name.
    void record_counted(const counted_rounds<gains>& rounds) {
        // record_repeated wants one flat list, pass after pass, with the gains of each pass by
        // name. A round of 2 passes with 6 gains becomes 12 doubles, and the period handed over is
        // 2.
        std::vector<double> cycle;
        for (const std::array<double, gains>& stored : rounds.cycle) {
            typename Program::gains g;
            g.elements = stored;
            const auto named = gains_by_name<Program>(g);
            cycle.insert(cycle.end(), named.begin(), named.end());
        }
        trace_.record_repeated(rounds.first_pass, rounds.last_pass, cycle, rounds.cycle.size());
        // Both ends belong to the range, hence the 1: passes 101 to 160 add 60. The count sums
        // over all calls, while the period keeps only the latest round's length.
        counted_passes_ += rounds.last_pass - rounds.first_pass + 1;
        counted_period_ = static_cast<std::int32_t>(rounds.cycle.size());
    }

    // Static, as it runs while the object is still being built. The texts come by reference, so
    // that the pointers lead into the strings of texts_ and not into a copy that ends with the
    // call.
    static std::array<const char*, Program::argument_count> argument_pointers(const std::vector<std::string>& texts) {
        std::array<const char*, Program::argument_count> pointers{};
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            pointers[i] = texts[i].c_str();
        }
        return pointers;
    }

    // Must stay declared before pointers_ and unchanged after construction, since pointers_ refers
    // to the characters of these strings, and the report is made from those pointers long after
    // the constructor.
    std::vector<std::string> texts_;
    std::array<const char*, Program::argument_count> pointers_;
    typename Program::inputs inputs_;
    settling_run<typename Program::filter> run_;
    gain_trace trace_;
    std::int32_t counted_passes_ = 0;
    std::int32_t counted_period_ = 0;
    bool report_made_ = false;
    std::string report_;
    int status_ = 0;
};

// A run that makes no pass: the program's answer to an argument list that
// is not its arguments, the usage line (status 1), or to a lone `--help`
// or `--version`, its help or its version (status 0).
template <class Program>
class printed_calculation final : public page_calculation {
public:
    // A trace of no gains still has a stride of 2, so its bucket_count() divides by 2 and gives 0.
    printed_calculation(std::string text, int status) : text_(std::move(text)), status_(status), trace_(0) {}

    // Finished at the first call whatever the budget, so a caller's loop ends without a pass.
    int advance(std::int32_t) override { return static_cast<int>(settling_phase::finished); }
    std::int32_t passes() const override { return 0; }
    std::int32_t counted_passes() const override { return 0; }
    std::int32_t counted_period() const override { return 0; }
    std::size_t gain_count() const override { return 0; }
    // True from the start, even before advance: the text is complete when the object is made.
    bool has_report() const override { return true; }
    const std::string& report() const override { return text_; }
    int status() const override { return status_; }
    std::int32_t report_passes() const override { return 0; }
    double reported_gain(std::size_t) const override { return std::numeric_limits<double>::quiet_NaN(); }
    double latest_gain(std::size_t) const override { return std::numeric_limits<double>::quiet_NaN(); }
    std::int32_t last_change(std::size_t) const override { return 0; }
    bool settled() const override { return false; }
    const gain_trace& trace() const override { return trace_; }

private:
    std::string text_;
    int status_;
    gain_trace trace_;
};

// What the program's main answers to these arguments, each read up to its
// first NUL (see run_program in text/command_line.hpp): its help, its
// version, its usage line or its report.
template <class Program>
std::unique_ptr<page_calculation> start(std::span<const std::string> texts, std::int32_t max_passes) {
    std::vector<std::string> arguments;
    for (const std::string& text : texts) {
        arguments.emplace_back(text.c_str());
    }
    // These two tests must come before the count: a lone option is one argument, fewer than either
    // program takes, and would otherwise get the usage line.
    if (arguments.size() == 1 && arguments[0] == "--help") {
        std::string help(Program::usage);
        for (const std::string_view piece : Program::help) {
            help += piece;
        }
        return std::make_unique<printed_calculation<Program>>(std::move(help), status_report);
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        return std::make_unique<printed_calculation<Program>>(
            std::string(Program::name) + " (altfil) " ALTFIL_VERSION "\n", status_report);
    }
    if (arguments.size() != Program::argument_count) {
        return std::make_unique<printed_calculation<Program>>(std::string(Program::usage), status_usage);
    }
    // `arguments` ends with this function; the calculation keeps its own copies, so nothing in it
    // refers to the local texts.
    return std::make_unique<program_calculation<Program>>(arguments, max_passes);
}

}  // namespace

std::unique_ptr<page_calculation> start_calculation(std::string_view program, std::span<const std::string> texts,
                                                    std::int32_t max_passes) {
    if (program == two_sensor_program::name) {
        return start<two_sensor_program>(texts, max_passes);
    }
    if (program == single_sensor_program::name) {
        return start<single_sensor_program>(texts, max_passes);
    }
    return nullptr;
}

double read_argument(const std::string& text) { return convert_argument(text.c_str()); }

}  // namespace altfil::web
