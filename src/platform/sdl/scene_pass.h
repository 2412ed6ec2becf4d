#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sdl/billboard_batch.h"
#include "platform/sdl/gl_program.h"

namespace platform {
class Camera;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class World;
}  // namespace platform

namespace platform::sdl {

class GpuResourceCache;
struct GlRenderTarget;

/// The world through a camera: mesh renderers with the lit vertex-colour program (opaque
/// queues first, then transparent ones by queue and sorting order), fog towards the camera's
/// background colour, then line renderers and particles as blended camera-facing quads. Drawn
/// multisampled where the driver can, and resolved into the target.
class ScenePass {
public:
    explicit ScenePass(GpuResourceCache& resources);
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// Loads the mesh and billboard programs from the shader sources and asks the driver for its
    /// samples; false with the file and the compiler's log in `error`.
    bool Load(const ShaderSources& shaders, std::string& error);

    void Draw(World& world, Camera& camera, GlRenderTarget& target);

private:
    struct DrawItem {
        Renderer* renderer = nullptr;
        int queue = 2000;
        int order = 0;
        std::size_t index = 0;
        bool transparent = false;
    };

    void DrawMesh(MeshRenderer& renderer);
    void DrawLines(Camera& camera, const glm::mat4& viewProjection);
    void DrawParticles(World& world, Camera& camera, const glm::mat4& viewProjection);

    GpuResourceCache& resources_;
    GlProgram meshProgram_;
    BillboardBatch billboards_;
    /// Samples per pixel of the scene (1: no multisampling).
    int samples_ = 1;

    // Reused every frame.
    std::vector<Renderer*> renderers_;
    std::vector<DrawItem> items_;
    std::vector<const ParticleSystem*> particleSystems_;
};

}  // namespace platform::sdl
