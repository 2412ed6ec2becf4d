/*
 * Draws a world as one camera sees it: visible meshes are collected, sorted into batches, written
 * to one instance buffer and drawn instanced, then lines and particles follow as blended quads.
 * The order of these steps is fixed, because an item's place in items_ is also its place in the
 * instance buffer, so items_ must not be reordered once UploadInstances has run. The lists are
 * refilled by each Draw but keep their memory between frames. Load has to succeed first: it finds
 * the uniform locations, creates the buffer and settles the sample count.
 */
#include "platform/backends/gl/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>
#include "platform/backends/gl/gl_api.h"

#include "platform/backends/gl/gl_render_targets.h"
#include "platform/backends/gl/gpu_resource_cache.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_registry.h"
#include "platform/render_backend.h"
#include "platform/world.h"

namespace platform::gl {
namespace {

// Samples per pixel of the scene, where the driver has them: smooth edges.
constexpr int kSceneSamples = 4;

// Whether the driver draws on the processor, where multisampling multiplies the work of
// every pixel and is most of a frame's cost.
bool IsSoftwareRenderer() {
    // A null name means GL could not answer; the driver then counts as hardware.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    // A substring search, since drivers add details to the name, as in "llvmpipe (LLVM ...)".
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}
// World units from the camera where the fog begins and where it hides everything.
constexpr float kFogStart = 30.0f;
// CollectMeshes also culls by this distance, so moving the fog's end moves the culling with it.
constexpr float kFogEnd = 110.0f;

// Floats per instance: model matrix, normal matrix, colour, club looks.
constexpr int kInstanceFloats = 16 + 9 + 4 + 2;
// One vertex input within an instance's record, with `offset` counted in floats, not bytes. The
// entries below have to cover the record in the order UploadInstances writes it: the last starts
// at 29 and takes 2, which ends at kInstanceFloats, 31.
struct InstanceAttribute {
    GLuint location;
    GLint size;
    int offset;
};
// The per-instance inputs of mesh.vert: matrices take one location per column.
constexpr InstanceAttribute kInstanceAttributes[] = {
    {4, 4, 0},   {5, 4, 4},  {6, 4, 8},   {7, 4, 12},  // model
    {8, 3, 16},  {9, 3, 19}, {10, 3, 22},              // normal matrix
    {11, 4, 25},                                       // colour
    {12, 2, 29},                                       // disco level, desaturation
};

// The six planes of a view-projection's clip volume, pointing inwards and normalised.
class Frustum {
public:
    explicit Frustum(const glm::mat4& m) {
        // glm indexes columns first, so each row is gathered across the four columns. For a point
        // p, clip x is dot(row[0], p) and clip w is dot(row[3], p).
        const glm::vec4 row[4] = {
            {m[0][0], m[1][0], m[2][0], m[3][0]},
            {m[0][1], m[1][1], m[2][1], m[3][1]},
            {m[0][2], m[1][2], m[2][2], m[3][2]},
            {m[0][3], m[1][3], m[2][3], m[3][3]},
        };
        // Inside the volume -w <= x <= w. The left half gives dot(row[3] + row[0], p) >= 0 and the
        // right half dot(row[3] - row[0], p) >= 0; y and z work alike.
        for (int axis = 0; axis < 3; ++axis) {
            planes_[axis * 2] = row[3] + row[axis];
            planes_[axis * 2 + 1] = row[3] - row[axis];
        }
        // With a normal of length one, the plane equation yields a distance in world units, which
        // Touches can compare with a radius.
        for (glm::vec4& plane : planes_) {
            const float length = glm::length(glm::vec3(plane));
            if (length > 0.0f) plane /= length;
        }
    }

    /// Whether a sphere reaches into the volume (conservatively: near the corners it may say
    /// yes for a sphere just outside).
    bool Touches(const glm::vec3& centre, float radius) const {
        // One plane with the whole sphere behind it is enough to reject. With radius 2, a centre
        // 1.5 behind a plane still passes and one 2.5 behind does not.
        for (const glm::vec4& plane : planes_)
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
        return true;
    }

private:
    glm::vec4 planes_[6];
};

}  // namespace

ScenePass::ScenePass(GpuResourceCache& resources, DrawStats& stats)
    : resources_(resources), stats_(stats) {}

ScenePass::~ScenePass() {
    glDeleteBuffers(1, &instanceBuffer_);
}

bool ScenePass::Load(const ShaderSources& shaders, int samples, std::string& error) {
    if (!meshProgram_.Load(shaders, "mesh.vert", "mesh.frag", error)) return false;
    if (!billboards_.Load(shaders, error)) return false;
    meshProgram_.Use();
    GlProgram::SetInt(meshProgram_.Location("u_mainTex"), 0);
    glUseProgram(0);
    // The order has to follow the members of uniforms_, which are filled by position.
    uniforms_ = {meshProgram_.Location("u_viewProjection"), meshProgram_.Location("u_time"),
                 meshProgram_.Location("u_hasTexture"),     meshProgram_.Location("u_lit"),
                 meshProgram_.Location("u_cameraPosition"), meshProgram_.Location("u_fogColor"),
                 meshProgram_.Location("u_fogRange"),       meshProgram_.Location("u_keyLight")};
    glGenBuffers(1, &instanceBuffer_);
    lines_.reserve(64);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Zero or less asks for the default: 1 on a software renderer, otherwise 4. A positive request
    // is kept even in software, but limited by the driver: 8 becomes 4 where GL_MAX_SAMPLES is 4.
    // The inner max keeps the clamp's upper bound from falling below its lower one.
    if (samples <= 0) samples = IsSoftwareRenderer() ? 1 : kSceneSamples;
    samples_ = std::clamp(samples, 1, std::max(maxSamples, 1));
    return true;
}

void ScenePass::Draw(World& world, Camera& camera, GlRenderTarget& target) {
    const bool multisampled = target.BindMultisampled(samples_);
    const glm::vec4& background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, background.a);
    // glClear obeys the depth mask, so with depth writes left off the old depth values would
    // survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // A fragment of equal depth passes, so of two coinciding surfaces the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 eye = camera.GetTransform().Position();
    renderers_ = world.Draws().RendererSlots();
    // Room for every renderer the registry can hold to be drawn: the lists of a frame grow
    // only when the registry did.
    const std::size_t drawable = world.Draws().RendererCapacity();
    items_.reserve(drawable);
    instances_.reserve(drawable * static_cast<std::size_t>(kInstanceFloats));
    CollectMeshes(viewProjection, eye);
    SortIntoBatches();
    UploadInstances();

    meshProgram_.Use();
    GlProgram::SetMat4(uniforms_.viewProjection, glm::value_ptr(viewProjection));
    GlProgram::SetFloat(uniforms_.time, static_cast<float>(world.GetTime().time));
    GlProgram::SetVec4(uniforms_.fogColor, glm::value_ptr(background));
    GlProgram::SetVec3(uniforms_.cameraPosition, glm::value_ptr(eye));
    GlProgram::SetVec2(uniforms_.fogRange, kFogStart, kFogEnd);
    GlProgram::SetVec3(uniforms_.keyLight, glm::value_ptr(camera.keyLight));
    glActiveTexture(GL_TEXTURE0);
    bool blending = false;
    // Takes the longest run of neighbours that can share a draw call. Transparent items with the
    // states A A B A become three calls of 2, 1 and 1 instances, because merging across B would
    // change the blending order.
    for (std::size_t first = 0; first < items_.size();) {
        std::size_t count = 1;
        while (first + count < items_.size() && SameBatch(items_[first], items_[first + count]))
            ++count;
        // Opaque items come first, so blending is switched on at most once a frame. Depth writes
        // go off with it: transparent surfaces are still hidden by opaque ones but don't hide each
        // other.
        if (items_[first].transparent != blending) {
            blending = items_[first].transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        DrawBatch(first, count);
        first += count;
    }
    // Set here whatever the last batch left behind, as there may have been no transparent one. The
    // depth test stays on, so meshes in front still cover lines and particles.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawLines(camera, viewProjection);
    DrawParticles(world, camera, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Has to come last: anything drawn after the resolve would be missing from the target.
    if (multisampled) target.Resolve();
}

// Compares all that DrawBatch sets once for a whole batch. Matrix, colour and club looks are left
// out because each instance carries its own. A new uniform or GL state that differs between items
// has to be compared here and added to the `state` key in SortIntoBatches, or a batch would be
// drawn with its first item's value.
bool ScenePass::SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.transparent == b.transparent && a.queue == b.queue && a.order == b.order &&
           a.gpuMesh == b.gpuMesh && a.texture == b.texture && a.lit == b.lit &&
           a.mirrored == b.mirrored;
}

void ScenePass::CollectMeshes(const glm::mat4& viewProjection, const glm::vec3& eye) {
    static const int kMainTex = PropertyId("_MainTex");
    const Frustum frustum(viewProjection);
    items_.clear();
    // Neighbours often share a shader, so its name is tested only when the shader changes. The
    // starting pair, no shader and lit, matches what the test below gives for a missing shader.
    const Shader* lastShader = nullptr;
    bool lastLit = true;
    lines_.clear();
    for (Renderer* registered : renderers_) {
        if (!registered) continue;  // the slot of one that left
        // Lines skip the fog and frustum tests below; each registered one reaches DrawLines.
        if (const LineRenderer* line = registered->AsLineRenderer()) {
            lines_.push_back(line);
            continue;
        }
        const MeshRenderer* renderer = registered->AsMeshRenderer();
        if (!renderer || !renderer->mesh || renderer->mesh->indices.empty()) continue;
        DrawItem item;
        item.model = renderer->GetTransform().LocalToWorldMatrix();
        const glm::mat3 linear(item.model);
        const float determinant = glm::determinant(linear);
        // One axis scaled to zero is enough to end here. Such a matrix has no inverse, and
        // UploadInstances needs one for the normals.
        if (determinant == 0.0f) continue;  // scaled to nothing
        const GpuResourceCache::GpuMesh& gpu = resources_.MeshFor(renderer->mesh);
        const glm::vec3 centre = glm::vec3(item.model * glm::vec4(gpu.boundsCentre, 1.0f));
        // The longest column is the largest axis scale, so the sphere still encloses an unevenly
        // scaled mesh: a scale of (1, 3, 2) turns a radius of 0.5 into 1.5.
        const float scale =
            std::sqrt(std::max({glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]),
                                glm::dot(linear[2], linear[2])}));
        // The fog test below uses the near side of the sphere: a centre 115 away with radius 10
        // reaches to 105, short of 110, and is kept.
        const float radius = gpu.boundsRadius * scale;
        // Past the fog's end the colour is the fog's alone, which the clear colour already is.
        if (glm::length(centre - eye) - radius > kFogEnd || !frustum.Touches(centre, radius)) {
            ++stats_.meshesCulled;
            continue;
        }
        const Material* material = renderer->sharedMaterial.get();
        const Shader* shader = material ? material->GetShader() : nullptr;
        if (shader != lastShader) {
            lastShader = shader;
            // rfind from position 0 can only match at the start, so this tests for the prefix
            // "Unlit/".
            lastLit = !shader || shader->Name().rfind("Unlit/", 0) != 0;
        }
        item.renderer = renderer;
        // Keeps the address of the cache's entry, which has to stay in place while later renderers
        // ask for their meshes and until the frame is drawn.
        item.gpuMesh = &gpu;
        // Serves as a key for batching; the GL texture is looked up once per batch, in DrawBatch.
        item.texture = material ? material->FindTexture(kMainTex) : nullptr;
        // Without a shader a renderer gets DrawItem's default queue and counts as opaque.
        item.queue = shader ? shader->renderQueue : 2000;
        item.order = renderer->sortingOrder;
        item.transparent = shader && shader->blend == BlendMode::Transparent;
        item.lit = lastLit;
        item.mirrored = determinant < 0.0f;
        items_.push_back(item);
    }
    stats_.meshesDrawn += static_cast<int>(items_.size());
    // The registry holds its slots in no order: only what is drawn is put into the scene's
    // order, the tie-break of the batches and the order of transparent renderers.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return PrecedesInHierarchy(*a.renderer, *b.renderer);
    });
    // Numbered only after the sort, so the index is the place in the hierarchy among the drawn
    // items. Being unique, it settles each tie in SortIntoBatches, which std::sort, not being
    // stable, would otherwise leave open.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].index = i;
    // Lines are blended without depth writes, so their order decides which one ends up on top.
    std::sort(lines_.begin(), lines_.end(), [](const LineRenderer* a, const LineRenderer* b) {
        return PrecedesInHierarchy(*a, *b);
    });
}

void ScenePass::SortIntoBatches() {
    // Opaque: first gather each batch (same queue, order and drawing state, in scene order), and
    // number it by its first renderer; then order the batches by those numbers. Transparent
    // renderers stay in scene order (each its own batch here; neighbours merge when drawn).
    // std::sort works in place: a frame allocates nothing.
    const auto state = [](const DrawItem& item) {
        // Addresses differ from run to run, so they only serve to bring equal states together; the
        // second sort removes their influence on the drawing order.
        return std::tuple(reinterpret_cast<std::uintptr_t>(item.gpuMesh),
                          reinterpret_cast<std::uintptr_t>(item.texture), item.lit, item.mirrored);
    };
    std::sort(items_.begin(), items_.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (!a.transparent && state(a) != state(b)) return state(a) < state(b);
        return a.index < b.index;
    });
    // Within a batch the smallest index comes first, so it becomes the batch's number. Take scene
    // order A0 B1 A2 C3, where the letter is the state: the first sort may give B1 C3 A0 A2,
    // numbered 1, 3, 0, 0, and the second then gives A0 A2 B1 C3.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        DrawItem& item = items_[i];
        const bool continues = i > 0 && !item.transparent && SameBatch(items_[i - 1], item);
        item.batch = continues ? items_[i - 1].batch : item.index;
    }
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        // Comparing the batch before the index keeps each batch in one piece, which DrawBatch
        // needs. For transparent items both are equal, so they stay in scene order.
        if (a.batch != b.batch) return a.batch < b.batch;
        return a.index < b.index;
    });
}

void ScenePass::UploadInstances() {
    static const int kColor = PropertyId("_Color");
    static const int kDisco = PropertyId("_DiscoLevel");
    static const int kDesaturate = PropertyId("_Desaturate");
    instances_.resize(items_.size() * kInstanceFloats);
    float* out = instances_.data();
    // Neighbours often share a material: its values are read once for them.
    const Material* lastMaterial = nullptr;
    glm::vec4 materialColor(1.0f);
    float materialDisco = 0.0f, materialDesaturate = 0.0f;
    for (const DrawItem& item : items_) {
        const MeshRenderer& renderer = *item.renderer;
        const Material* material = renderer.sharedMaterial.get();
        if (material != lastMaterial || out == instances_.data()) {
            lastMaterial = material;
            materialColor = material ? material->GetColor(kColor) : glm::vec4(1.0f);
            materialDisco = material ? material->GetFloat(kDisco) : 0.0f;
            materialDesaturate = material ? material->GetFloat(kDesaturate) : 0.0f;
        }
        const InstanceValues& own = renderer.GetInstanceValues();
        // Null means the renderer has no value of its own. The pointer keeps that apart from a
        // value of 0, which does override the material.
        const float* disco = own.FindFloat(kDisco);
        const float* desaturate = own.FindFloat(kDesaturate);
        // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2,
        // 1, 1) multiplies a normal's x by 0.5. CollectMeshes has already dropped matrices without
        // an inverse.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        const glm::vec4 color = materialColor * renderer.color;
        // copy_n returns the position after its last write, so the record fills in the order that
        // kInstanceAttributes describes.
        out = std::copy_n(glm::value_ptr(item.model), 16, out);
        out = std::copy_n(glm::value_ptr(normalMatrix), 9, out);
        out = std::copy_n(glm::value_ptr(color), 4, out);
        *out++ = disco ? *disco : materialDisco;
        *out++ = desaturate ? *desaturate : materialDesaturate;
    }
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(float);
    // Grown with room to spare and then only rewritten, as the billboards' buffer.
    if (bytes > instanceCapacity_) {
        // Capacity is in bytes. 100 instances of 124 bytes need 12400 and reserve 24800, so the
        // buffer is not allocated again until a frame has more than 200.
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void ScenePass::DrawBatch(std::size_t first, std::size_t count) {
    // The first item speaks for the whole batch, since SameBatch held for each of the others.
    const DrawItem& item = items_[first];
    GLuint texture = 0;
    // A texture was only recorded where there was a material, so sharedMaterial can be
    // dereferenced here.
    if (item.texture) texture = resources_.TextureFor(item.renderer->sharedMaterial->MainTexture());
    GlProgram::SetInt(uniforms_.hasTexture, texture != 0);
    GlProgram::SetInt(uniforms_.lit, item.lit);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : resources_.WhiteTexture());
    // Meshes wind counter-clockwise seen from the front; the camera's mirrored projection
    // keeps that on screen, and a mirroring model matrix turns it around.
    glFrontFace(item.mirrored ? GL_CW : GL_CCW);
    glBindVertexArray(item.gpuMesh->vao);
    // The instance attributes of this batch start at its first instance in the frame's buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei stride = sizeof(float) * kInstanceFloats;
    // A byte offset into the buffer: the stride is 31 * 4 = 124, so a batch starting at item 10
    // reads from 1240. The vertex array belongs to the mesh and keeps the pointers of the last
    // batch that used it, so they are set again for each batch.
    const std::size_t base = first * stride;
    for (const InstanceAttribute& attribute : kInstanceAttributes) {
        glEnableVertexAttribArray(attribute.location);
        // Records the buffer bound to GL_ARRAY_BUFFER at this moment, which is why the instance
        // buffer is bound before the loop.
        glVertexAttribPointer(
            attribute.location, attribute.size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + sizeof(float) * attribute.offset));
        // Advances the input once per instance; with a divisor of 0 it would advance with every
        // vertex.
        glVertexAttribDivisor(attribute.location, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, item.gpuMesh->count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats_.drawCalls;
}

void ScenePass::DrawLines(Camera& camera, const glm::mat4& viewProjection) {
    const glm::vec3 eye = camera.GetTransform().Position();
    for (const LineRenderer* line : lines_) {
        // A single point has no segment, and the divisions by n - 1 below need at least two.
        if (line->PositionCount() < 2) continue;
        const glm::mat4 toWorld =
            line->useWorldSpace ? glm::mat4(1.0f) : line->GetTransform().LocalToWorldMatrix();
        const glm::vec4 tint = line->DrawnColor();
        const auto points = line->Positions();
        const std::size_t n = points.size();
        // Four points make three segments, or four in a loop, where the modulo below joins point 3
        // to point 0.
        const std::size_t segments = line->loop ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const glm::vec3 a = glm::vec3(toWorld * glm::vec4(points[i], 1.0f));
            const glm::vec3 b = glm::vec3(toWorld * glm::vec4(points[(i + 1) % n], 1.0f));
            const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
            // The closing segment of a loop would pass 1: with four points it runs from 3/3 to
            // 4/3. Clamped, it keeps the end width and colour throughout.
            const float tb = std::min(1.0f, static_cast<float>(i + 1) / (n - 1));
            // Perpendicular to both the segment and the direction to the eye, so the quad faces
            // the camera. It vanishes when the points coincide or the segment points straight at
            // the eye, and normalising it would then divide by zero.
            glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
            if (glm::dot(side, side) < 1e-12f) continue;
            // Half a unit to either side, so that the widths below are full widths.
            side = glm::normalize(side) * 0.5f;
            const float wa = glm::mix(line->startWidth, line->endWidth, ta);
            const float wb = glm::mix(line->startWidth, line->endWidth, tb);
            const glm::vec4 ca = glm::mix(line->startColor, line->endColor, ta) * tint;
            const glm::vec4 cb = glm::mix(line->startColor, line->endColor, tb) * tint;
            billboards_.PushQuad(a - side * wa, a + side * wa, b + side * wb, b - side * wb, ca,
                                 cb);
        }
    }
    // Flushed apart from the particles, which pass another flag, and before them, so that
    // particles blend over lines.
    billboards_.Flush(viewProjection, false);
}

void ScenePass::DrawParticles(World& world, Camera& camera, const glm::mat4& viewProjection) {
    // Halved so that a particle's size is its full edge: size 2 reaches 1 to each side of the
    // centre.
    const glm::vec3 right = camera.GetTransform().Right() * 0.5f;
    const glm::vec3 up = camera.GetTransform().Up() * 0.5f;
    for (const ParticleSystem* system : world.Draws().ParticleSystems()) {
        if (system->ParticleCount() == 0) continue;
        const bool local = system->main.simulationSpace == ParticleSpace::Local;
        const glm::mat4 toWorld =
            local ? system->GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
        for (const Particle& particle : system->LiveParticles()) {
            // Only the centre goes through the system's matrix; its scale does not change the
            // particle's size.
            const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
            const glm::vec3 r = right * particle.size;
            const glm::vec3 u = up * particle.size;
            billboards_.PushQuad(centre - r - u, centre + r - u, centre + r + u, centre - r + u,
                                 particle.color, particle.color);
        }
    }
    billboards_.Flush(viewProjection, true);
}

}  // namespace platform::gl
