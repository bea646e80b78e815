#pragma once
// A program's passes run to its end condition, where its report is made,
// and then continued with the same filter until the gains settle: until a
// pass changes no gain by more than one part in 10^12 (see gain_changed), or
// the pass bound. The report's passes are exactly those of the program;
// the continuation only adds passes after them.
//
// Filter is a program's filter (two_sensor_filter, single_sensor_filter):
// pass(), converged(), iterations() and gain(), whose gains are a matrix or
// an array of doubles.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "filter/gain_change.hpp"
#include "filter/matrix.hpp"
#include "filter/pass_bound.hpp"

namespace altfil {

// How many gains a filter's gain() holds.
template <class Gains>
struct gain_count_of : std::tuple_size<Gains> {};
template <std::size_t Rows, std::size_t Columns>
struct gain_count_of<matrix<Rows, Columns>> : std::integral_constant<std::size_t, Rows * Columns> {};

// The gains in their stored order (a matrix row by row).
template <std::size_t Rows, std::size_t Columns>
constexpr std::span<const double> stored_gains(const matrix<Rows, Columns>& gains) noexcept {
    return gains.in_row_order();
}
template <std::size_t Count>
constexpr std::span<const double> stored_gains(const std::array<double, Count>& gains) noexcept {
    return gains;
}

enum class settling_phase {
    report,        // passes of the program's own run
    continuation,  // passes after the report's last one, until the gains settle
    finished,      // settled, or stopped at the pass bound
};

template <class Filter>
class settling_run {
public:
    using gains_type = std::remove_cvref_t<decltype(std::declval<const Filter&>().gain())>;
    static constexpr std::size_t gain_count = gain_count_of<gains_type>::value;

    // From a filter before its first pass. `max_passes` is the bound of the
    // report's run and of the continuation together: no run of either
    // program makes more passes, and neither does this one.
    explicit settling_run(const Filter& start, std::int32_t max_passes = pass_bound) noexcept
        : filter_(start), at_report_(start), max_passes_(max_passes) {}

    // Makes at most `budget` passes, calling on_pass(filter) after each, and
    // returns the phase reached. Once finished it makes no more.
    template <class OnPass>
    settling_phase advance(std::int32_t budget, OnPass&& on_pass) {
        for (std::int32_t made = 0; made < budget && phase_ != settling_phase::finished; ++made) {
            if (filter_.iterations() >= max_passes_) {
                end_phase();  // started at the bound: no pass to make
                continue;
            }
            filter_.pass();
            observe(stored_gains(filter_.gain()));
            on_pass(std::as_const(filter_));
            if (phase_ == settling_phase::report ? filter_.converged() || filter_.iterations() >= max_passes_
                                                 : !latest_changed_ || filter_.iterations() >= max_passes_) {
                end_phase();
            }
        }
        return phase_;
    }

    settling_phase advance(std::int32_t budget) {
        return advance(budget, [](const Filter&) {});
    }

    // Runs to the end.
    void finish() {
        while (advance(std::numeric_limits<std::int32_t>::max()) != settling_phase::finished) {
        }
    }

    settling_phase phase() const noexcept { return phase_; }

    // The filter as the report's run ended: what the program reports. Valid
    // once the phase is past `report`.
    const Filter& at_report() const noexcept { return at_report_; }

    // The filter after the latest pass; once finished, where the gains
    // settled or where the bound stopped them.
    const Filter& current() const noexcept { return filter_; }

    // Finished with a pass that changed no gain; false when the run stopped
    // at the bound with some gain still changing.
    bool settled() const noexcept { return phase_ == settling_phase::finished && !latest_changed_; }

    // The last pass that changed the gain with this stored index by more
    // than one part in 10^12 (the first pass always counts as a change):
    // from there on it stays within that tolerance in every pass. 0 before
    // the first pass.
    std::int32_t last_change(std::size_t index) const noexcept { return last_change_[index]; }

private:
    void observe(std::span<const double> gains) noexcept {
        latest_changed_ = false;
        for (std::size_t i = 0; i < gain_count; ++i) {
            if (!observed_ || gain_changed(gains[i], previous_[i])) {
                last_change_[i] = filter_.iterations();
                latest_changed_ = true;
            }
            previous_[i] = gains[i];
        }
        observed_ = true;
    }

    // The report's run ends where the program's would, and the report is
    // made from this filter. If its last pass already changed no gain, the
    // gains settled there and no pass is added; at the bound none can be.
    void end_phase() noexcept {
        if (phase_ == settling_phase::report) {
            at_report_ = filter_;
            const bool more = observed_ && latest_changed_ && filter_.iterations() < max_passes_;
            phase_ = more ? settling_phase::continuation : settling_phase::finished;
        } else {
            phase_ = settling_phase::finished;
        }
    }

    Filter filter_;
    Filter at_report_;
    std::int32_t max_passes_;
    settling_phase phase_ = settling_phase::report;
    std::array<double, gain_count> previous_{};
    std::array<std::int32_t, gain_count> last_change_{};
    bool observed_ = false;
    bool latest_changed_ = true;
};

// The whole run, report and continuation, from a filter before its first pass.
template <class Filter>
settling_run<Filter> run_until_settled(const Filter& start, std::int32_t max_passes = pass_bound) {
    settling_run<Filter> run(start, max_passes);
    run.finish();
    return run;
}

}  // namespace altfil
