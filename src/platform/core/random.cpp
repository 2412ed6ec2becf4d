#include "platform/core/random.h"

namespace platform {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

__extension__ typedef unsigned __int128 Wide;

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix(seed);
}

// xoshiro256**: small, fast and the same everywhere (the standard distributions are not).
std::uint64_t Random::NextBits() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias far below anything a game can notice, without a loop.
    const auto offset = static_cast<std::uint64_t>((static_cast<Wide>(NextBits()) * span) >> 64);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace platform
