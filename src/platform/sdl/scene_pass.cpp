/*
 * Renders the scene's meshes, lines and particles through one camera into a render target. Draw
 * sorts the collected renderers and sends the meshes through one shared program, then queues lines
 * and particles as quads in the billboard batch, which is flushed once for each of the two kinds.
 * The order matters: opaque meshes fill the depth buffer first, and everything blended tests
 * against it without writing to it. Load must have succeeded before the first Draw. The renderer
 * list gathered for the meshes is used again for the lines.
 */
#include "platform/sdl/scene_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>
#include "platform/sdl/gl_api.h"

#include "platform/camera.h"
#include "platform/line_renderer.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/render_backend.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sdl/gl_render_targets.h"
#include "platform/sdl/gpu_resource_cache.h"
#include "platform/shader_registry.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace platform::sdl {
namespace {

// Samples per pixel of the scene, where the driver has them: smooth edges.
constexpr int kSceneSamples = 4;
// World units from the camera where the fog begins and where it hides everything.
constexpr float kFogStart = 30.0f;
constexpr float kFogEnd = 110.0f;

// Walks the hierarchy depth first and appends the systems that have live particles. An inactive
// object ends the walk for its whole subtree, so its children are not looked at.
void CollectParticles(const SceneObject& object, std::vector<const ParticleSystem*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components())
        if (const auto* system = dynamic_cast<const ParticleSystem*>(component.get());
            system && system->IsActiveAndEnabled() && system->ParticleCount() > 0)
            out.push_back(system);
    for (const Transform* child : object.GetTransform().Children())
        CollectParticles(child->GetObject(), out);
}

}  // namespace

ScenePass::ScenePass(GpuResourceCache& resources) : resources_(resources) {}

bool ScenePass::Load(const ShaderSources& shaders, std::string& error) {
    if (!meshProgram_.Load(shaders, "mesh.vert", "mesh.frag", error)) return false;
    if (!billboards_.Load(shaders, error)) return false;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Takes the driver's limit up to four samples: a limit of 8 gives 4, a limit of 2 gives 2, and
    // anything below 1 gives 1.
    samples_ = std::clamp(maxSamples, 1, kSceneSamples);
    return true;
}

void ScenePass::Draw(World& world, Camera& camera, GlRenderTarget& target) {
    const bool multisampled = target.BindMultisampled(samples_);
    const glm::vec4& background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, background.a);
    // glClear obeys the depth mask, so depth writes must be on here or the old depth values would
    // survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    RenderBackend::CollectRenderers(world.GetScene(), renderers_);
    items_.clear();
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* renderer = renderers_[i];
        const Material* material = renderer->sharedMaterial.get();
        const Shader* shader = material ? material->GetShader() : nullptr;
        DrawItem item;
        item.renderer = renderer;
        // Renderers without a material or shader sort as queue 2000 and count as opaque.
        item.queue = shader ? shader->renderQueue : 2000;
        item.order = renderer->sortingOrder;
        item.index = i;
        item.transparent = shader && shader->blend == BlendMode::Transparent;
        items_.push_back(item);
    }
    // The index as last key makes the order total. std::sort is not stable, so without it
    // renderers with equal queue and order could swap places between frames and flicker where they
    // overlap.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });

    meshProgram_.Use();
    meshProgram_.SetMat4("u_viewProjection", glm::value_ptr(viewProjection));
    meshProgram_.SetFloat("u_time", static_cast<float>(world.GetTime().time));
    meshProgram_.SetInt("u_mainTex", 0);
    const glm::vec3 eye = camera.GetTransform().Position();
    // The fog takes the clear colour, so distant meshes fade into the background instead of ending
    // at a visible edge.
    meshProgram_.SetVec4("u_fogColor", glm::value_ptr(background));
    meshProgram_.SetVec3("u_cameraPosition", glm::value_ptr(eye));
    meshProgram_.SetVec2("u_fogRange", kFogStart, kFogEnd);
    glActiveTexture(GL_TEXTURE0);
    bool blending = false;
    for (const DrawItem& item : items_) {
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(item.renderer);
        if (!meshRenderer || !meshRenderer->mesh || meshRenderer->mesh->indices.empty()) continue;
        // Blend state changes when the kind of item changes, and since the sort puts opaque items
        // first that happens at most once. Transparent meshes leave depth unwritten so that they
        // do not hide blended things drawn after them.
        if (item.transparent != blending) {
            blending = item.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        DrawMesh(*meshRenderer);
    }
    // The quads turn towards the camera and their winding depends on the direction of the line, so
    // culling would drop some of them.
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
    if (multisampled) target.Resolve();
}

void ScenePass::DrawMesh(MeshRenderer& renderer) {
    const glm::mat4 model = renderer.GetTransform().LocalToWorldMatrix();
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    // A singular matrix has no inverse, and the normal matrix below needs one.
    if (determinant == 0.0f) return;  // scaled to nothing
    const GpuResourceCache::GpuMesh& gpu = resources_.MeshFor(renderer.mesh);
    const Material* material = renderer.sharedMaterial.get();
    const Shader* shader = material ? material->GetShader() : nullptr;
    // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1,
    // 1) a normal's x is halved, not doubled.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const glm::vec4 color = material ? material->MainColor() : glm::vec4(1.0f);
    GLuint texture = 0;
    if (material) texture = resources_.TextureFor(material->MainTexture());
    // Searching backwards from position 0 can match just at the start, so this is a prefix test:
    // "Unlit/Color" gives 0 and is unlit. A mesh without a shader is lit.
    const bool lit = !shader || shader->Name().rfind("Unlit/", 0) != 0;

    meshProgram_.SetMat4("u_model", glm::value_ptr(model));
    meshProgram_.SetMat3("u_normalMatrix", glm::value_ptr(normalMatrix));
    meshProgram_.SetVec4("u_color", glm::value_ptr(color));
    meshProgram_.SetFloat("u_discoLevel", material ? material->GetFloat("_DiscoLevel") : 0.0f);
    meshProgram_.SetFloat("u_desaturate", material ? material->GetFloat("_Desaturate") : 0.0f);
    meshProgram_.SetInt("u_hasTexture", texture != 0);
    meshProgram_.SetInt("u_lit", lit);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : resources_.WhiteTexture());
    // Meshes wind counter-clockwise seen from the front; the camera's mirrored projection
    // keeps that on screen, and a mirroring model matrix turns it around.
    glFrontFace(determinant > 0.0f ? GL_CCW : GL_CW);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
}

void ScenePass::DrawLines(Camera& camera, const glm::mat4& viewProjection) {
    const glm::vec3 eye = camera.GetTransform().Position();
    for (Renderer* renderer : renderers_) {
        const auto* line = dynamic_cast<const LineRenderer*>(renderer);
        if (!line || line->PositionCount() < 2) continue;
        const glm::mat4 toWorld =
            line->useWorldSpace ? glm::mat4(1.0f) : line->GetTransform().LocalToWorldMatrix();
        const glm::vec4 tint =
            line->sharedMaterial ? line->sharedMaterial->MainColor() : glm::vec4(1.0f);
        const auto points = line->Positions();
        const std::size_t n = points.size();
        // A loop has one more segment, from the last point back to the first: four points give 3
        // segments open and 4 closed. The modulo below wraps that last index to 0.
        const std::size_t segments = line->loop ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const glm::vec3 a = glm::vec3(toWorld * glm::vec4(points[i], 1.0f));
            const glm::vec3 b = glm::vec3(toWorld * glm::vec4(points[(i + 1) % n], 1.0f));
            // The position along the line as 0..1 by point number, not by length: with three
            // points the second segment runs from 0.5 to 1. A loop's closing segment would run
            // past 1, so it is held at 1 and keeps the end width and colour.
            const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
            const float tb = std::min(1.0f, static_cast<float>(i + 1) / (n - 1));
            // The cross product is perpendicular to both the segment and the direction to the eye,
            // which turns the strip's flat side to the camera. It vanishes for a segment of no
            // length or one pointing at the eye; those are skipped, as normalizing would divide by
            // zero.
            glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
            if (glm::dot(side, side) < 1e-12f) continue;
            side = glm::normalize(side) * 0.5f;
            const float wa = glm::mix(line->startWidth, line->endWidth, ta);
            const float wb = glm::mix(line->startWidth, line->endWidth, tb);
            const glm::vec4 ca = glm::mix(line->startColor, line->endColor, ta) * tint;
            const glm::vec4 cb = glm::mix(line->startColor, line->endColor, tb) * tint;
            billboards_.PushQuad(a - side * wa, a + side * wa, b + side * wb, b - side * wb, ca,
                                 cb);
        }
    }
    billboards_.Flush(viewProjection, false);
}

void ScenePass::DrawParticles(World& world, Camera& camera, const glm::mat4& viewProjection) {
    particleSystems_.clear();
    for (const SceneObject* root : world.GetScene().RootObjects())
        CollectParticles(*root, particleSystems_);
    if (particleSystems_.empty()) return;
    // Half axes, because each quad reaches this far to both sides of its centre; a particle of
    // size 2 becomes 2 units wide.
    const glm::vec3 right = camera.GetTransform().Right() * 0.5f;
    const glm::vec3 up = camera.GetTransform().Up() * 0.5f;
    for (const ParticleSystem* system : particleSystems_) {
        // Local particles move with their object. Just the centre goes through the matrix, so the
        // object's scale spreads the particles without enlarging them.
        const bool local = system->main.simulationSpace == ParticleSpace::Local;
        const glm::mat4 toWorld =
            local ? system->GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
        for (const Particle& particle : system->LiveParticles()) {
            const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
            const glm::vec3 r = right * particle.size;
            const glm::vec3 u = up * particle.size;
            billboards_.PushQuad(centre - r - u, centre + r - u, centre + r + u, centre - r + u,
                                 particle.color, particle.color);
        }
    }
    billboards_.Flush(viewProjection, true);
}

}  // namespace platform::sdl
