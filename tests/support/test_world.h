#pragma once

#include "platform/world.h"

namespace testing_support {

/// A world on the fixed 1/60 s clock with in-memory preferences.
struct TestWorld {
    platform::World world;

    explicit TestWorld(platform::WorldOptions options = {}) : world(std::move(options)) {}

    platform::Scene& scene() { return world.GetScene(); }
    void Step(int frames = 1) { world.StepFrames(frames); }
};

}  // namespace testing_support
