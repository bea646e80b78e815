#pragma once
// A program's passes run to its end condition, where its report is made,
// and then continued with the same filter until the gains settle: until a
// pass changes no gain by more than one part in 10^12 (see gain_changed), or
// the pass bound. The report's passes are exactly those of the program;
// the continuation only adds passes after them.
//
// Filter is a program's filter (two_sensor_filter, single_sensor_filter):
// pass(), converged(), iterations(), p_estimate() and gain(), a matrix. The
// passes are made by the run loop (run_loop.hpp); this run is its hooks.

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
#include "filter/run_loop.hpp"

namespace altfil {

// Passes counted without being made, as a run whose state has come back to
// one it had counts its whole rounds: passes first_pass .. last_pass, whose
// gains are those of the round made before them, over and over: the gains of
// pass q are cycle[(q - first_pass) % cycle.size()].
template <std::size_t GainCount>
struct counted_rounds {
    std::int32_t first_pass;
    std::int32_t last_pass;
    std::span<const std::array<double, GainCount>> cycle;
};

enum class settling_phase {
    report,        // passes of the program's own run
    continuation,  // passes after the report's last one, until the gains settle
    finished,      // settled, or stopped at the pass bound
};

template <class Filter>
class settling_run {
public:
    using gains_type = std::remove_cvref_t<decltype(std::declval<const Filter&>().gain())>;
    static constexpr std::size_t gain_count = gains_type{}.elements.size();

    // From a filter before its first pass. `max_passes` is the bound of the
    // report's run and of the continuation together: no run of either
    // program makes more passes, and neither does this one.
    explicit settling_run(const Filter& start, std::int32_t max_passes = pass_bound) noexcept
        : filter_(start), at_report_(start), loop_(max_passes) {}

    // Makes at most `budget` passes, calling on_pass(filter) after each, and
    // returns the phase reached. Once finished it makes no more. Where the
    // filter's state comes back to one it had, the whole rounds left before
    // the bound are counted without being made, as the programs count them,
    // and on_counted(counted_rounds) is told of them (a round of at most
    // `remembered_passes` passes; a longer one is made pass by pass): every
    // figure of the run is the same as if each pass had been made.
    template <class OnPass, class OnCounted>
    settling_phase advance(std::int32_t budget, OnPass&& on_pass, OnCounted&& on_counted) {
        while (budget > 0 && phase_ != settling_phase::finished) {
            hooks<OnPass, OnCounted> h{*this, on_pass, on_counted};
            const auto outcome = loop_.advance(filter_, h, budget);
            budget -= outcome.made;
            if (outcome.ended) {
                end_phase();
            }
        }
        return phase_;
    }

    // The same where nothing needs to hear of counted passes.
    template <class OnPass>
    settling_phase advance(std::int32_t budget, OnPass&& on_pass) {
        return advance(budget, on_pass, [](const counted_rounds<gain_count>&) {});
    }
    settling_phase advance(std::int32_t budget) {
        return advance(budget, [](const Filter&) {});
    }

    // The longest round that is counted rather than made.
    static constexpr std::int32_t remembered_passes = 64;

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
    // The run loop's hooks: every pass is observed and shown to on_pass;
    // the report's run ends where the program's would, the continuation at
    // the first pass that changed no gain; the rounds of a repeating state
    // are counted as the programs count them.
    template <class OnPass, class OnCounted>
    struct hooks {
        static constexpr bool counts_repeats = true;
        settling_run& run;
        OnPass& on_pass;
        OnCounted& on_counted;
        void after_pass(const Filter& filter) {
            run.observe(filter.gain().in_row_order());
            on_pass(filter);
        }
        bool ends(const Filter& filter) const noexcept {
            return run.phase_ == settling_phase::report ? filter.converged() : !run.latest_changed_;
        }
        bool may_count(std::int32_t period) const noexcept { return period <= remembered_passes; }
        void counted(const Filter& filter, std::int32_t period, std::int32_t rounds) {
            const std::int32_t counted_passes = period * rounds;
            const std::int32_t last_made = filter.iterations() - counted_passes;
            run.count_rounds(last_made, period, counted_passes);
            std::array<std::array<double, gain_count>, remembered_passes> cycle;
            for (std::int32_t k = 0; k < period; ++k) {
                cycle[static_cast<std::size_t>(k)] = run.recent_[slot_of(last_made - period + 1 + k)];
            }
            on_counted(counted_rounds<gain_count>{last_made + 1, filter.iterations(),
                                                  std::span(cycle.data(), static_cast<std::size_t>(period))});
        }
    };

    static std::size_t slot_of(std::int32_t pass) noexcept {
        return static_cast<std::size_t>(pass % remembered_passes);
    }

    void observe(std::span<const double> gains) noexcept {
        latest_changed_ = false;
        std::array<double, gain_count>& recent = recent_[slot_of(filter_.iterations())];
        for (std::size_t i = 0; i < gain_count; ++i) {
            if (!observed_ || gain_changed(gains[i], previous_[i])) {
                last_change_[i] = filter_.iterations();
                latest_changed_ = true;
            }
            previous_[i] = gains[i];
            recent[i] = gains[i];
        }
        observed_ = true;
    }

    // After the round that ended at pass `last_made`, `counted_passes` more
    // counted: each round changed the same gains at the same places, so a
    // gain that changed in the round made last changed last in the last
    // round counted. The gains and whether the latest pass changed one are
    // as they were.
    void count_rounds(std::int32_t last_made, std::int32_t period, std::int32_t counted_passes) noexcept {
        for (std::int32_t& last : last_change_) {
            if (last > last_made - period) {
                last += counted_passes;
            }
        }
    }

    // The report's run ends where the program's would, and the report is
    // made from this filter. If its last pass already changed no gain, the
    // gains settled there and no pass is added; at the bound none can be.
    void end_phase() noexcept {
        if (phase_ == settling_phase::report) {
            at_report_ = filter_;
            const bool more = observed_ && latest_changed_ && filter_.iterations() < loop_.max_passes();
            phase_ = more ? settling_phase::continuation : settling_phase::finished;
        } else {
            phase_ = settling_phase::finished;
        }
    }

    Filter filter_;
    Filter at_report_;
    pass_loop<Filter> loop_;
    settling_phase phase_ = settling_phase::report;
    std::array<double, gain_count> previous_{};
    std::array<std::int32_t, gain_count> last_change_{};
    // The gains of the latest passes, pass q's at q % remembered_passes.
    std::array<std::array<double, gain_count>, remembered_passes> recent_{};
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
