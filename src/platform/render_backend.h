#pragma once

namespace platform {

class World;

/// Draws a frame of the world: the scene through the main camera, the post pass, then the UI.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void RenderFrame(World& world);
};

}  // namespace platform
