#pragma once
// The disagreements of a format with the recorded x87 results, the first
// few shown, for the tests that go through the records.

#include <gtest/gtest.h>

#include <string>

namespace altfil::testing {

// Collects the disagreements, and shows the first few.
class disagreements {
public:
    template <class... Parts>
    void add(const Parts&... parts) {
        if (count_++ < 20) {
            ((shown_ += parts), ...);
            shown_ += '\n';
        }
    }
    ::testing::AssertionResult none() const {
        if (count_ == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << count_ << " disagreements with the recorded results, the first:\n"
                                             << shown_;
    }

private:
    int count_ = 0;
    std::string shown_;
};

}  // namespace altfil::testing
