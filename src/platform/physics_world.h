#pragma once

namespace platform {

class World;

/// Trigger physics: colliders, rigid bodies and trigger enter events.
class PhysicsWorld {
public:
    /// One simulation step; trigger events are delivered after it.
    void Step(float deltaTime);
};

}  // namespace platform
