#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backends/gl/billboard_batch.h"
#include "platform/backends/gl/draw_stats.h"
#include "platform/backends/gl/gl_program.h"
#include "platform/backends/gl/gpu_resource_cache.h"

namespace platform {
class Camera;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class Texture;
class World;
}  // namespace platform

namespace platform::gl {

struct GlRenderTarget;

/// The world through a camera: mesh renderers with the lit vertex-colour program (opaque
/// queues first, then transparent ones by queue and sorting order), fog towards the camera's
/// background colour, then line renderers and particles as blended camera-facing quads. Drawn
/// multisampled where the driver can, and resolved into the target.
///
/// Meshes are drawn instanced: renderers that share a mesh, a texture, lighting and a queue
/// are one draw call, each instance with its own model matrix, colour and club looks (taken
/// from its material and its renderer's own values), whatever material it has. Renderers whose
/// bounds lie outside the view, or so far that the fog hides them wholly, are not drawn.
/// Opaque batches are drawn in the order their first renderer comes in the scene; transparent
/// renderers keep their order, and only neighbours in it are drawn together.
class ScenePass {
public:
    /// Counts its draws in `stats`.
    ScenePass(GpuResourceCache& resources, DrawStats& stats);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// Loads the mesh and billboard programs from the shader sources and settles the samples
    /// per pixel (`samples`: RenderBackendOptions::sceneSamples); false with the file and the
    /// compiler's log in `error`.
    bool Load(const ShaderSources& shaders, int samples, std::string& error);
    /// Samples per pixel the scene is drawn with (1: no multisampling).
    int Samples() const { return samples_; }

    void Draw(World& world, Camera& camera, GlRenderTarget& target);
    /// Draws with one sample per pixel from now on (a slow device's frame rate before edges).
    void DisableMultisampling() { samples_ = 1; }
    bool Multisampled() const { return samples_ > 1; }

private:
    /// A visible mesh renderer and what decides the batch it is drawn in.
    struct DrawItem {
        const MeshRenderer* renderer = nullptr;
        const GpuResourceCache::GpuMesh* gpuMesh = nullptr;
        const Texture* texture = nullptr;
        glm::mat4 model{1.0f};
        int queue = 2000;
        int order = 0;
        /// Place in the scene's order, and that of the first renderer of its batch.
        std::size_t index = 0;
        std::size_t batch = 0;
        bool transparent = false;
        bool lit = true;
        /// A mirroring model matrix turns the winding around.
        bool mirrored = false;
    };
    static bool SameBatch(const DrawItem& a, const DrawItem& b);

    void CollectMeshes(const glm::mat4& viewProjection, const glm::vec3& eye);
    void SortIntoBatches();
    void UploadInstances();
    void DrawBatch(std::size_t first, std::size_t count);
    void DrawLines(Camera& camera, const glm::mat4& viewProjection);
    void DrawParticles(World& world, Camera& camera, const glm::mat4& viewProjection);

    GpuResourceCache& resources_;
    DrawStats& stats_;
    GlProgram meshProgram_;
    // Uniform locations of the mesh program, asked once after loading.
    struct {
        int viewProjection = -1, time = -1, hasTexture = -1, lit = -1, cameraPosition = -1,
            fogColor = -1, fogRange = -1, keyLight = -1;
    } uniforms_;
    BillboardBatch billboards_;
    /// Samples per pixel of the scene (1: no multisampling).
    int samples_ = 1;
    /// The per-instance values of the frame, in drawing order, and their GL buffer.
    unsigned int instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;

    // Reused every frame.
    /// The frame's renderers, as the world's draw registry holds them: in no order, nullptr
    /// where one left (valid during Draw).
    std::span<Renderer* const> renderers_;
    std::vector<DrawItem> items_;
    /// The frame's line renderers in hierarchy order.
    std::vector<const LineRenderer*> lines_;
    std::vector<float> instances_;
};

}  // namespace platform::gl
