#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Mesh;
class Texture;
}  // namespace platform

namespace platform::gl {

class GlRenderTargets;

/// The GL copies of the engine's meshes and textures, keyed by the engine object and uploaded
/// again only when its `Revision()` changes. Each lookup marks the entry used in this frame;
/// `Sweep` frees the idle ones and those whose engine object is gone.
class GpuResourceCache {
public:
    /// The vertex array of an uploaded mesh, drawn as `count` indexed triangles' corners.
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        unsigned int vao = 0;
        unsigned int vbo = 0;
        unsigned int ibo = 0;
        int count = 0;
        /// A sphere around the mesh in its own space, for culling.
        glm::vec3 boundsCentre{0.0f};
        float boundsRadius = 0.0f;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
    };

    /// Render textures are looked up among `targets` (they are drawn, never uploaded).
    explicit GpuResourceCache(const GlRenderTargets& targets);
    ~GpuResourceCache();
    GpuResourceCache(const GpuResourceCache&) = delete;
    GpuResourceCache& operator=(const GpuResourceCache&) = delete;

    /// Makes the white texture; needs the GL context.
    void Start();
    /// The frame that the following lookups mark their entries with.
    void BeginFrame(std::uint64_t frame) { frame_ = frame; }

    /// The buffers of `mesh` (not null), uploaded when new or changed. Missing normals are the
    /// faces' normals averaged per vertex; missing uvs are 0, missing colours white.
    const GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
    /// The GL texture of any engine texture, uploading a Texture2D when it changed; 0 when it
    /// cannot be sampled (none, empty, or of an unknown kind).
    unsigned int TextureFor(const std::shared_ptr<const Texture>& texture);
    /// Entries made ahead for `count` textures more than are drawn now, so that a picture first
    /// drawn in play (a result card's star) allocates nothing here.
    void ReserveTextures(std::size_t count);
    /// One opaque white pixel, bound where there is no texture so that sampling gives 1.
    unsigned int WhiteTexture() const { return whiteTexture_; }

    /// Meshes and textures uploaded so far.
    std::uint64_t Uploads() const { return uploads_; }
    /// Frees the entries not looked up for more than `idleFrames` frames and those whose engine
    /// object is gone.
    void Sweep(std::uint64_t idleFrames);

private:
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        unsigned int id = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
    };
    static void Release(GpuMesh& gpu);
    // The entry of `key`, made from a node kept by Sweep when there is one, so that a picture
    // shown again after a pause (a panel's icon) does not allocate.
    template <class Map, class Spares>
    static typename Map::mapped_type& EntryFor(Map& map, Spares& spares,
                                               const typename Map::key_type& key);

    const GlRenderTargets& targets_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    // Nodes of freed entries, for the next new ones.
    std::vector<decltype(meshes_)::node_type> spareMeshNodes_;
    std::vector<decltype(textures_)::node_type> spareTextureNodes_;
    unsigned int whiteTexture_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
    // Interleaved vertices of the mesh being uploaded; kept for the next upload.
    std::vector<float> vertices_;
};

}  // namespace platform::gl
