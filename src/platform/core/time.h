#pragma once

#include <cstdint>

namespace platform {

/// The one time service. The world advances it once per frame, before anything else runs.
struct Time {
    /// Seconds of game time of this frame: the real step times the time scale.
    float deltaTime = 0.0f;
    /// Seconds of real time of this frame, whatever the time scale.
    float unscaledDeltaTime = 0.0f;
    /// Game seconds since the world started.
    double time = 0.0;
    /// Real seconds since the world started.
    double unscaledTime = 0.0;
    /// Multiplies real time into game time; 0 holds game time still (pause).
    float timeScale = 1.0f;
    /// Frames begun so far; the first frame is 1.
    std::uint64_t frameCount = 0;
    /// Longest real step a frame may take, so a stall does not become a leap.
    float maximumDeltaTime = 1.0f / 10.0f;

    static constexpr float kFixedStep = 1.0f / 60.0f;

    void Advance(float realDelta) {
        if (realDelta < 0.0f) realDelta = 0.0f;
        if (realDelta > maximumDeltaTime) realDelta = maximumDeltaTime;
        ++frameCount;
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        unscaledTime += realDelta;
        time += deltaTime;
    }
};

}  // namespace platform
