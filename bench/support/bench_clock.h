#pragma once

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

/// The longest shipped level, whose steady frames (kSteadyFrom to kSteadyTo, the run well under
/// way) must allocate nothing and walk no scene.
inline constexpr int kShippedLevel = 11;
inline constexpr int kSteadyFrom = 600;
inline constexpr int kSteadyTo = 1200;

}  // namespace bench
