/*
 * Condenses the gains of a long run into buckets laid end to end in values_: first pass, last
 * pass, then least, greatest and last value for each gain. bucket_for opens a bucket or returns
 * the newest, and both recording methods widen it. Passes must come in increasing order, since
 * only the newest bucket still takes values.
 */
#include "web/session/gain_trace.hpp"

#include <cmath>

namespace altfil::web {
namespace {

constexpr std::int32_t growth_divisor = 512;

void widen(double& least, double& greatest, double value) noexcept {
    if (std::isnan(value)) {
        return;
    }
    // A bound left NaN by the gain that opened the bucket takes the first number to arrive;
    // comparisons alone would keep it NaN.
    if (std::isnan(least) || value < least) {
        least = value;
    }
    if (std::isnan(greatest) || value > greatest) {
        greatest = value;
    }
}

}  // namespace

double* gain_trace::bucket_for(std::int32_t pass, std::span<const double> gains) {
    if (values_.empty() || pass > bucket_end_) {
        // Buckets lengthen with the pass number, which keeps long runs compact: pass 100 gets its
        // own, while one opened at 1024 runs to 1026.
        bucket_end_ = pass + pass / growth_divisor;
        values_.push_back(pass);
        values_.push_back(pass);
        for (std::size_t i = 0; i < gain_count_; ++i) {
            values_.insert(values_.end(), {gains[i], gains[i], gains[i]});
        }
    }
    // The pointer holds only until another bucket is added, which may move the storage.
    return values_.data() + values_.size() - stride();
}

void gain_trace::record(std::int32_t pass, std::span<const double> gains) {
    double* bucket = bucket_for(pass, gains);
    bucket[1] = pass;
    for (std::size_t i = 0; i < gain_count_; ++i) {
        double* gain = bucket + 2 + 3 * i;
        widen(gain[0], gain[1], gains[i]);
        gain[2] = gains[i];
    }
}

void gain_trace::record_repeated(std::int32_t first_pass, std::int32_t last_pass, std::span<const double> cycle,
                                 std::size_t period) {
    const auto gains_of = [&](std::int32_t pass) {
        // With first_pass 10 and period 3, pass 14 reads entry 1.
        const auto entry = static_cast<std::size_t>(pass - first_pass) % period;
        return cycle.subspan(entry * gain_count_, gain_count_);
    };
    std::int32_t pass = first_pass;
    while (pass <= last_pass) {
        double* bucket = bucket_for(pass, gains_of(pass));
        const std::int32_t end = bucket_end_ < last_pass ? bucket_end_ : last_pass;
        // The passes pass .. end, in this bucket: every entry of the cycle
        // once they are `period` or more, else those they meet.
        const auto count = static_cast<std::size_t>(end - pass) + 1;
        for (std::size_t k = 0; k < (count < period ? count : period); ++k) {
            const std::span<const double> gains = gains_of(pass + static_cast<std::int32_t>(k));
            for (std::size_t i = 0; i < gain_count_; ++i) {
                widen(bucket[2 + 3 * i], bucket[3 + 3 * i], gains[i]);
            }
        }
        bucket[1] = end;
        const std::span<const double> last = gains_of(end);
        for (std::size_t i = 0; i < gain_count_; ++i) {
            bucket[4 + 3 * i] = last[i];
        }
        pass = end + 1;
    }
}

}  // namespace altfil::web
