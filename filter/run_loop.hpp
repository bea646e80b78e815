#pragma once
// The run of a filter's passes, and the runs whose passes repeat.
//
// A pass depends on nothing but the state the previous one left: the error
// covariance and the gains (the next pass compares its gains with these).
// Some arguments bring that state back, bit for bit, to one it had before,
// two gains taking turns growing; from there on the passes come round in
// the same order for ever, and none of them meets the end condition, since
// none did the first time round. Such a run goes to the pass bound. Once
// the state is seen to come back, the whole rounds left before the bound
// are counted without being made: the state after them is the state now,
// and the passes that remain are made as usual, so the last pass, its
// state and its count are those of the run made pass by pass.
//
// The state is kept at passes 128, 256, 512 and so on, and every pass after
// the latest of them is compared with it (Brent's way of finding a cycle):
// a run that has come round to its cycle of L passes by the kept pass c,
// with L at most c, is found at pass c + L. The kept passes all come after
// pass 100, so that every pass compared has met every condition of the end
// but its gains'.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

#include "number/bit_copy.hpp"
#include "filter/matrix.hpp"

namespace altfil {

// Watches the state after every pass for a return to the one kept.
class repeat_watch {
public:
    static constexpr std::int32_t first_kept_pass = 128;
    // Doubles of the largest state: a 3x3 covariance and six gains.
    static constexpr std::size_t capacity = 15;

    // After pass `passes` (counted from 1, one call per pass, in order),
    // with the state it left: the number of passes since the state was
    // last kept if the state is the same as then, bit for bit; 0 if not.
    std::int32_t period(std::int32_t passes, std::span<const double> covariance,
                        std::span<const double> gains) noexcept {
        assert(covariance.size() + gains.size() <= capacity);
        if (kept_at_ != 0 && same_as_kept(covariance, gains)) {
            return passes - kept_at_;
        }
        if (passes == next_kept_) {
            keep(covariance, gains);
            kept_at_ = passes;
            next_kept_ = passes <= std::numeric_limits<std::int32_t>::max() / 2
                             ? 2 * passes
                             : std::numeric_limits<std::int32_t>::max();
        }
        return 0;
    }

private:
    // visit(k, bits) for the k-th element of the state, covariance first,
    // while it returns true; whether it did for every element.
    template <class Visit>
    static bool every_element(std::span<const double> covariance, std::span<const double> gains,
                              Visit visit) noexcept {
        std::size_t k = 0;
        for (const std::span<const double> part : {covariance, gains}) {
            for (const double x : part) {
                if (!visit(k++, bit_copy<std::uint64_t>(x))) {
                    return false;
                }
            }
        }
        return true;
    }

    void keep(std::span<const double> covariance, std::span<const double> gains) noexcept {
        every_element(covariance, gains, [this](std::size_t k, std::uint64_t bits) {
            kept_[k] = bits;
            return true;
        });
    }

    // The first element almost always differs, and settles it.
    bool same_as_kept(std::span<const double> covariance, std::span<const double> gains) const noexcept {
        return every_element(covariance, gains,
                             [this](std::size_t k, std::uint64_t bits) { return bits == kept_[k]; });
    }

    std::array<std::uint64_t, capacity> kept_{};
    std::int32_t kept_at_ = 0;  // 0 until the first state is kept
    std::int32_t next_kept_ = first_kept_pass;
};

// One pass of the filter. Under WebAssembly each pass is a call of its own,
// through a pointer that no optimizer sees through: the engine (V8's) first
// runs a function as compiled in haste and takes its optimized code only at
// a later call, and the WebAssembly optimizer compiles a function called
// from one place into its caller, unless its address is taken. A loop with
// the pass compiled into it would run the hasty code to the run's end.
template <class Filter>
void make_pass(Filter& filter) noexcept {
#if defined(__EMSCRIPTEN__)
    void (*volatile pass)(Filter&) noexcept = [](Filter& f) noexcept { f.pass(); };
    pass(filter);
#else
    filter.pass();
#endif
}

// The one loop of every run: a filter's passes, until the run's end or the
// pass bound. After each pass the run's hooks see it and say whether the
// run ends there:
//   hooks.after_pass(filter)       sees every pass made, in order
//   hooks.ends(filter)             true where the run ends after this pass
//   Hooks::counts_repeats          whether the rounds of a repeating state
//                                  are counted without being made; then
//   hooks.may_count(period)        whether rounds of `period` passes may be
//   hooks.counted(filter, period, rounds)
//                                  is told of the rounds counted, after which
//                                  the filter's state is as it was
// The filter has pass(), iterations(), p_estimate(), gain() (matrices) and
// count_repeated_passes(n), which counts n passes without making them.
template <class Filter>
class pass_loop {
public:
    explicit pass_loop(std::int32_t max_passes) noexcept : max_passes_(max_passes) {}

    struct outcome {
        std::int32_t made;  // passes made in this call
        bool ended;         // the run has ended, at its end or at the bound
    };

    // Makes at most `budget` passes, until the run ends.
    template <class Hooks>
    outcome advance(Filter& filter, Hooks& hooks, std::int32_t budget) noexcept {
        std::int32_t made = 0;
        while (made < budget) {
            if (filter.iterations() >= max_passes_) {
                return {made, true};
            }
            make_pass(filter);
            ++made;
            hooks.after_pass(filter);
            if (hooks.ends(filter) || filter.iterations() >= max_passes_) {
                return {made, true};
            }
            if constexpr (Hooks::counts_repeats) {
                // Once the rounds are counted, fewer passes than a round
                // remain, so the watch counts none again.
                const std::int32_t period = watch_.period(filter.iterations(), filter.p_estimate().in_row_order(),
                                                          filter.gain().in_row_order());
                if (period > 0 && hooks.may_count(period)) {
                    const std::int32_t rounds = (max_passes_ - filter.iterations()) / period;
                    filter.count_repeated_passes(period * rounds);
                    hooks.counted(filter, period, rounds);
                }
            }
        }
        return {made, false};
    }

    std::int32_t max_passes() const noexcept { return max_passes_; }

private:
    std::int32_t max_passes_;
    repeat_watch watch_;
};

// A program's own run: until its filter converges, counting the rounds of
// a repeating state.
struct program_run_hooks {
    static constexpr bool counts_repeats = true;
    template <class Filter>
    void after_pass(const Filter&) noexcept {}
    bool may_count(std::int32_t) const noexcept { return true; }
    template <class Filter>
    void counted(const Filter&, std::int32_t, std::int32_t) noexcept {}
    template <class Filter>
    bool ends(const Filter& filter) const noexcept {
        return filter.converged();
    }
};

// Runs the filter's passes until its end condition holds or `max_passes`
// passes are counted.
template <class Filter>
void run_passes(Filter& filter, std::int32_t max_passes) noexcept {
    pass_loop<Filter> loop(max_passes);
    program_run_hooks hooks;
    loop.advance(filter, hooks, std::numeric_limits<std::int32_t>::max());
}

}  // namespace altfil
