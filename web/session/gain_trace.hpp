#pragma once
// The gains of every pass, kept for the page's chart in buckets of passes:
// one bucket for each pass up to pass 511, then buckets that grow with the
// pass number (a bucket that starts at pass p ends at pass p + p / 512), so
// that ten million passes take about 5 600 buckets and a chart with a
// logarithmic pass axis loses nothing it could draw. A bucket keeps, for
// every gain, its least and greatest value in the bucket and its value at
// the bucket's last pass.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace altfil::web {

class gain_trace {
public:
    explicit gain_trace(std::size_t gain_count) : gain_count_(gain_count) {}

    // The gains of one pass, passes in increasing order. NaN values take no
    // part in a bucket's least and greatest value unless every value is NaN.
    void record(std::int32_t pass, std::span<const double> gains);

    // Passes first_pass .. last_pass, after the latest recorded, that were
    // counted without being made: their gains repeat `cycle`, the gains of
    // `period` passes one after the other (gain_count values each), the
    // gains of pass q being those of entry (q - first_pass) % period. The
    // buckets hold what recording each pass would have put in them.
    void record_repeated(std::int32_t first_pass, std::int32_t last_pass, std::span<const double> cycle,
                         std::size_t period);

    // Doubles per bucket: its first pass, its last pass, then for each gain
    // its least, its greatest and its last value.
    std::size_t stride() const noexcept { return 2 + 3 * gain_count_; }
    std::size_t bucket_count() const noexcept { return values_.size() / stride(); }
    std::span<const double> values() const noexcept { return values_; }

private:
    // The latest bucket, or a new one from `pass` on, that pass belongs to.
    double* bucket_for(std::int32_t pass, std::span<const double> gains);

    std::size_t gain_count_;
    std::int32_t bucket_end_ = 0;  // last pass of the latest bucket
    std::vector<double> values_;
};

}  // namespace altfil::web
