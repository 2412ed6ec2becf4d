#pragma once

#include <cstdint>

namespace platform {

/// The seeded random source; the only randomness the game uses, so a run is a pure function of
/// its content, input and seed. The same seed gives the same numbers on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// A float in [0, 1].
    float Value();
    std::uint64_t NextBits();

private:
    std::uint64_t state_[4] = {};
};

}  // namespace platform
