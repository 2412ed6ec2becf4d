#pragma once

#include "platform/world.h"

namespace testing_support {

/// A world on the fixed 1/60 s clock with in-memory preferences.
struct TestWorld {
    platform::World world;

    explicit TestWorld(platform::WorldOptions options = {}) : world(std::move(options)) {}

    platform::Scene& scene() { return world.GetScene(); }
    /// Steps, then waits for the preferences writer, so a test may read the file at once.
    void Step(int frames = 1) {
        world.StepFrames(frames);
        world.Prefs().WaitForWriter();
    }
};

}  // namespace testing_support
