#pragma once

#include <vector>

namespace platform {

/// One key of an AnimationCurve: a value at a time, with the slopes (value per second) with
/// which the curve arrives at and leaves the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A designer-drawn curve from time (seconds) to value: keys sorted by time, joined by cubic
/// Hermite segments through each key's value with its out and in tangents. Before the first key
/// and after the last one the curve holds the end value. A curve without keys evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1): both tangents are the line's slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-shaped curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    /// Adds a key in time order; returns its index.
    int AddKey(Keyframe key);
    /// Time of the last key; 0 without keys.
    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
