#include "level_content/item_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float SlideOffset(const Slide& slide, double seconds) {
    if (!slide.Moves() || slide.period <= 0.0f) return 0.0f;
    // The share of the swing is taken modulo 1 in double, so a long level keeps its precision.
    const double turns = seconds / static_cast<double>(slide.period) + slide.phase;
    const double share = turns - std::floor(turns);
    return slide.amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * share));
}

float SlidePeakSpeed(const Slide& slide) {
    if (!slide.Moves() || slide.period <= 0.0f) return 0.0f;
    return 2.0f * std::numbers::pi_v<float> * slide.amplitude / slide.period;
}

float LaneChangeSide(float x) {
    return x > 0.0f ? -1.0f : 1.0f;
}

float LaneChangeOffset(const LaneChange& change, float x, float seconds) {
    if (!change.Moves() || seconds < 0.0f) return 0.0f;
    const float t = change.seconds > 0.0f ? std::clamp(seconds / change.seconds, 0.0f, 1.0f) : 1.0f;
    // Eased in and out: a step, not a glide.
    const float eased = t * t * (3.0f - 2.0f * t);
    return LaneChangeSide(x) * change.step * eased;
}
