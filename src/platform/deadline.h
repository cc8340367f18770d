#pragma once
// Monotonic deadline shared by every blocking serial call.
#include <chrono>

namespace platform {

class Deadline {
public:
    using clock = std::chrono::steady_clock;

    explicit Deadline(long milliseconds)
        : end_(clock::now() + std::chrono::milliseconds(milliseconds)) {}

    void restart(long milliseconds) {
        end_ = clock::now() + std::chrono::milliseconds(milliseconds);
    }

    // Milliseconds left, rounded up so a poll never wakes just before the end; 0 once expired.
    long remaining() const {
        auto left = end_ - clock::now();
        if (left <= clock::duration::zero())
            return 0;
        return static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }

private:
    clock::time_point end_;
};

} // namespace platform
