#pragma once
// Timing two ways of doing one step against each other.
#include <chrono>
#include <utility>

namespace bench {

// Runs both once and returns their seconds (ours, bare), alternating by
// `step` which goes first, so neither always finds the cache warm.
template <class Ours, class Bare>
std::pair<double, double> TimeBoth(long long step, Ours&& ours, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    auto time = [](auto& work) {
        auto t0 = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    double a = 0, b = 0;
    if (step % 2) {
        a = time(ours);
        b = time(bare);
    } else {
        b = time(bare);
        a = time(ours);
    }
    return {a, b};
}

}  // namespace bench
