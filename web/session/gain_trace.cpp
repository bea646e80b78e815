#include "web/session/gain_trace.hpp"

#include <cmath>

namespace altfil::web {
namespace {

constexpr std::int32_t growth_divisor = 512;

void widen(double& least, double& greatest, double value) noexcept {
    if (std::isnan(value)) {
        return;
    }
    if (std::isnan(least) || value < least) {
        least = value;
    }
    if (std::isnan(greatest) || value > greatest) {
        greatest = value;
    }
}

}  // namespace

void gain_trace::record(std::int32_t pass, std::span<const double> gains) {
    if (values_.empty() || pass > bucket_end_) {
        bucket_end_ = pass + pass / growth_divisor;
        values_.push_back(pass);
        values_.push_back(pass);
        for (std::size_t i = 0; i < gain_count_; ++i) {
            values_.insert(values_.end(), {gains[i], gains[i], gains[i]});
        }
        return;
    }
    double* bucket = values_.data() + values_.size() - stride();
    bucket[1] = pass;
    for (std::size_t i = 0; i < gain_count_; ++i) {
        double* gain = bucket + 2 + 3 * i;
        widen(gain[0], gain[1], gains[i]);
        gain[2] = gains[i];
    }
}

}  // namespace altfil::web
