/*
 * Keeps GL copies of meshes and textures in two tables keyed by the engine object's address. A
 * lookup marks its entry with the current frame, then either returns the copy at once or uploads
 * it when it is new, changed or left over from a dead object. `Sweep` deletes the GL objects of
 * idle entries but keeps the emptied table nodes, and the next new entry is built from one of
 * those instead of from fresh memory. `Start` must run before the white texture is used, and
 * `BeginFrame` before the lookups of a frame.
 */
#include "platform/backends/gl/gpu_resource_cache.h"

#include <algorithm>

#include "platform/backends/gl/gl_api.h"

#include "platform/backends/gl/gl_render_targets.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace platform::gl {
namespace {

// Floats per mesh vertex: position, normal, uv, colour.
constexpr int kMeshStride = 12;

}  // namespace

namespace {

// Room for the meshes and pictures of a level, so that a new entry does not grow the tables
// (nor the lists of spare nodes) in play.
constexpr std::size_t kReservedEntries = 256;

}  // namespace

GpuResourceCache::GpuResourceCache(const GlRenderTargets& targets) : targets_(targets) {
    meshes_.reserve(kReservedEntries);
    textures_.reserve(kReservedEntries);
    spareMeshNodes_.reserve(kReservedEntries);
    spareTextureNodes_.reserve(kReservedEntries);
}

// Callers tell a new entry by its GL name being 0, so each spare node must hold a default value;
// `Sweep` and `ReserveTextures` both see to that. The reference stays good when the table grows,
// but not once `Sweep` takes the entry out.
template <class Map, class Spares>
typename Map::mapped_type& GpuResourceCache::EntryFor(Map& map, Spares& spares,
                                                      const typename Map::key_type& key) {
    if (auto found = map.find(key); found != map.end()) return found->second;
    if (spares.empty()) return map[key];
    auto node = std::move(spares.back());
    spares.pop_back();
    // A key can be changed only while its node is outside a map. The search above found no such
    // key, so the insertion succeeds.
    node.key() = key;
    return map.insert(std::move(node)).position->second;
}

GpuResourceCache::~GpuResourceCache() {
    for (auto& [mesh, gpu] : meshes_) Release(gpu);
    for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.id);
    glDeleteTextures(1, &whiteTexture_);
}

// Deletes the GL objects without zeroing their names, so the caller has to drop or reset the entry
// afterwards.
void GpuResourceCache::Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
}

void GpuResourceCache::Start() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

const GpuResourceCache::GpuMesh& GpuResourceCache::MeshFor(
    const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& gpu = EntryFor(meshes_, spareMeshNodes_, mesh.get());
    // Marked before the early return, so that an unchanged mesh counts as used too and is not
    // swept while it is drawn.
    gpu.lastFrame = frame_;
    // The key is a bare address, which a new mesh can take over from a deleted one. Both could be
    // at the same revision, and only the expired owner then shows that the buffers belong to the
    // old mesh.
    if (gpu.vao && !gpu.owner.expired() && gpu.revision == mesh->Revision()) return gpu;
    gpu.owner = mesh;
    gpu.revision = mesh->Revision();
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        // The vertex array comes first, because it records the index buffer binding and the
        // attribute layout made below. Later uploads reuse both and replace only the data.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const GLsizei stride = sizeof(float) * kMeshStride;
        // Position, normal, uv and colour start at floats 0, 3, 6 and 8, which is bytes 0, 12, 24
        // and 32 of a 48-byte vertex. The order must match `values` below.
        const int sizes[] = {3, 3, 2, 4};
        std::size_t offset = 0;
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(sizeof(float) * offset));
            offset += sizes[i];
        }
    }
    const std::size_t count = mesh->VertexCount();
    // Missing normals: the faces' normals averaged per vertex.
    std::vector<glm::vec3> computed;
    // Normals count only when there is exactly one per vertex; with any other number all of them
    // are computed.
    const bool hasNormals = mesh->normals.size() == count;
    if (!hasNormals) {
        computed.assign(count, glm::vec3(0.0f));
        // The bound leaves out an incomplete last triangle: with 7 indices, the starts are 0 and
        // 3.
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const auto a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            if (a >= count || b >= count || c >= count) continue;
            // Left unnormalised: its length is twice the triangle's area, so large faces weigh
            // more in the average and a triangle without area adds nothing.
            const glm::vec3 n = glm::cross(mesh->positions[b] - mesh->positions[a],
                                           mesh->positions[c] - mesh->positions[a]);
            computed[a] += n;
            computed[b] += n;
            computed[c] += n;
        }
    }
    vertices_.resize(count * kMeshStride);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &vertices_[i * kMeshStride];
        const glm::vec3& p = mesh->positions[i];
        glm::vec3 n = hasNormals ? mesh->normals[i] : computed[i];
        // A vertex that no face uses has a zero normal; normalising it would divide by zero, so it
        // stays zero.
        if (glm::dot(n, n) > 0.0f) n = glm::normalize(n);
        // Checked per vertex, so a list that is too short still serves the vertices it covers.
        const glm::vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f);
        const float values[kMeshStride] = {p.x,  p.y,  p.z, n.x, n.y, n.z,
                                           uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kMeshStride, v);
    }
    // Must be bound again before the index upload, which goes to whichever index buffer the bound
    // vertex array holds.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    gpu.count = static_cast<GLsizei>(mesh->indices.size());
    const glm::vec3 low = mesh->BoundsMin(), high = mesh->BoundsMax();
    // The sphere encloses the bounding box. Corners (0, 0, 0) and (2, 4, 4) give the centre (1, 2,
    // 2) and, from a diagonal of 6, a radius of 3.
    gpu.boundsCentre = (low + high) * 0.5f;
    gpu.boundsRadius = glm::length(high - low) * 0.5f;
    ++uploads_;
    return gpu;
}

unsigned int GpuResourceCache::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return 0;
    // A render texture gets no entry: its picture belongs to the targets, so it is neither counted
    // as an upload nor swept here.
    if (const RenderTexture* picture = texture->AsRenderTexture()) {
        const GlRenderTarget* target = targets_.Find(*picture);
        return target ? target->color : 0;
    }
    const Texture2D* image = texture->AsTexture2D();
    if (!image || image->Width() <= 0 || image->Height() <= 0) return 0;
    GpuTexture& gpu = EntryFor(textures_, spareTextureNodes_, texture.get());
    gpu.lastFrame = frame_;
    // The same test as for meshes, with the expired owner again guarding against a reused address.
    if (gpu.id && !gpu.owner.expired() && gpu.revision == texture->Revision()) return gpu.id;
    gpu.owner = texture;
    gpu.revision = texture->Revision();
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Unpacking settings are global GL state; these two values say that the rows follow each other
    // without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows are stored bottom-up, as GL expects them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width(), image->Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->Pixels().data());
    const GLint filter = image->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = image->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    ++uploads_;
    return gpu.id;
}

void GpuResourceCache::ReserveTextures(std::size_t count) {
    // Spare nodes already there count towards the goal. With 30 entries, 10 spares and a `count`
    // of 25 the goal is 55, so making starts at 40 and adds 15, which leaves 25 spares.
    const std::size_t nodes = textures_.size() + count;
    textures_.reserve(nodes);
    // Room for every node at once, so that `Sweep` can hand back all of these entries without
    // growing the list.
    spareTextureNodes_.reserve(nodes);
    // A node can only be had by extracting it from a map, so this temporary one makes them. The
    // null key is a placeholder that `EntryFor` overwrites.
    decltype(textures_) maker;
    for (std::size_t made = textures_.size() + spareTextureNodes_.size(); made < nodes; ++made) {
        maker[nullptr];
        spareTextureNodes_.push_back(maker.extract(maker.begin()));
    }
}

// The age is an unsigned difference, so frame numbers given to `BeginFrame` must not go down; a
// smaller one would make recent entries look ancient.
void GpuResourceCache::Sweep(std::uint64_t idleFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        if (it->second.owner.expired() || frame_ - it->second.lastFrame > idleFrames) {
            Release(it->second);
            // The iterator moves on before its old element is taken out, since extraction
            // invalidates iterators to that element alone.
            auto node = meshes_.extract(it++);
            node.mapped() = {};  // lets go of the mesh's control block
            spareMeshNodes_.push_back(std::move(node));
        } else {
            ++it;
        }
    for (auto it = textures_.begin(); it != textures_.end();)
        if (it->second.owner.expired() || frame_ - it->second.lastFrame > idleFrames) {
            glDeleteTextures(1, &it->second.id);
            auto node = textures_.extract(it++);
            // Resetting also sets the id to 0, without which the next texture given this node
            // would seem to have a GL texture already.
            node.mapped() = {};
            spareTextureNodes_.push_back(std::move(node));
        } else {
            ++it;
        }
}

}  // namespace platform::gl
