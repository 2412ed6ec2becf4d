#pragma once

namespace platform {

class World;

/// Picks the enabled virtual camera of highest priority and poses the main camera.
class CameraBrain {
public:
    void Update(World& world);
};

}  // namespace platform
