/*
 * Renders a world with OpenGL into off-screen targets and blits the screen target to the window at
 * the end of the frame. The public methods turn a render texture's handle into a target and pass
 * the work to Impl, which owns the GL objects, the fonts and the upload caches. A frame runs from
 * BeginFrame, which advances the counter the caches are stamped with, through scene, canvas, post
 * and immediate drawing to EndFrame, which presents and then sweeps the caches. Everything,
 * destruction included, needs the GL context to be current.
 */
#include "platform/sdl/sdl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/rect_transform.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sdl/gl_program.h"
#include "platform/shader_registry.h"
#include "platform/sprite.h"
#include "platform/text_label.h"
#include "platform/transform.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace platform::sdl {
namespace {

// DrawThrough compares these with the name of the material's shader; a material with another name
// gets the tinted copy.
constexpr const char* kFadeShader = "Hidden/FadeCameraShader";
constexpr const char* kFadeMaskShader = "Hidden/FadeCameraTextureShader";
// Caches drop what was not drawn for this many frames.
constexpr std::uint64_t kSweepFrames = 120;
// Floats per vertex: meshes (position, normal, uv, colour), billboards (position, uv, colour),
// sprites (position, uv, position within the element).
constexpr int kMeshStride = 12;
// Nine floats: 3 position, 2 uv, 4 colour. The attribute pointers set in Load and the array in
// PushBillboardVertex must follow the same layout.
constexpr int kBillboardStride = 9;
// Six floats, three pairs, matching the three attributes set in Load and the rows written by
// DrawQuad.
constexpr int kSpriteStride = 6;
// Samples per pixel of the scene, where the driver has them: smooth edges.
constexpr int kSceneSamples = 4;
// World units from the camera where the fog begins and where it hides everything.
constexpr float kFogStart = 30.0f;
constexpr float kFogEnd = 110.0f;

// The screen pixels of a filled image, in the order the sprite program numbers them.
int FillMethodCode(const Image& image) {
    // Code 0 draws the picture whole. The codes reach the sprite program as u_fillMethod, so
    // changing a number here means changing the shader too.
    if (image.type != ImageType::Filled) return 0;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            return 1;
        case FillMethod::Vertical:
            return 2;
        case FillMethod::Radial360:
            return 3;
    }
    return 0;
}

// Walks the hierarchy depth first and appends systems with live particles. An inactive object cuts
// off its whole subtree.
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

// Holds the GL state behind the backend. The caches are keyed by raw address, which can be reused
// after an object dies, so each entry also keeps a weak reference that tells whether it still
// belongs to the same object.
struct SdlRenderBackend::Impl {
    // One render texture's GL side. Targets are appended and not erased, so a texture's handle
    // keeps naming the same one; zero names mean not made yet.
    struct Target {
        GLuint fbo = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        // The scene is drawn multisampled into these, then resolved into `color`; made for the
        // targets a camera draws into.
        GLuint msFbo = 0;
        GLuint msColor = 0;
        GLuint msDepth = 0;
        // The size the multisampled storage was made for. It starts at 0 and is compared with the
        // target's size, so the first use and each resize make new storage.
        int msWidth = 0;
        int msHeight = 0;
    };
    // An uploaded mesh. It is current while the owner lives and the revision equals the mesh's
    // own; lastFrame tells Sweep when it was last asked for.
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei count = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
    };
    // A rendered label together with the values it was rendered from. TextFor compares these with
    // the label's present ones to decide whether the texture still fits.
    struct TextEntry {
        Ref<TextLabel> label;
        std::string text;
        int pixelSize = 0;
        int wrap = 0;
        TextAlignment alignment = TextAlignment::Center;
        GLuint id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };
    // A renderer with its sort keys copied out, so that sorting does not go through material and
    // shader at each comparison.
    struct DrawItem {
        Renderer* renderer = nullptr;
        int queue = 2000;
        int order = 0;
        std::size_t index = 0;
        bool transparent = false;
    };

    RenderBackendOptions options;
    GlProgram meshProgram, billboardProgram, spriteProgram, fadeProgram, fadeMaskProgram,
        copyProgram;
    GLuint emptyVao = 0;
    GLuint spriteVao = 0, spriteVbo = 0;
    GLuint billboardVao = 0, billboardVbo = 0;
    // Size in bytes of the billboard buffer's storage, which grows in FlushBillboards and does not
    // shrink.
    std::size_t billboardCapacity = 0;
    GLuint whiteTexture = 0;

    std::vector<Target> targets;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const TextLabel*, TextEntry> texts;
    // Open fonts by pixel size. Sweep leaves them alone; they stay open until the backend is
    // destroyed.
    std::map<int, TTF_Font*> fonts;
    // Tells the destructor whether TTF_Init succeeded and so needs its matching TTF_Quit.
    bool ttfStarted = false;

    std::uint64_t frame = 0;
    // Counts mesh, texture and text uploads over the backend's life; a still scene whose caches
    // hold should leave it unchanged.
    std::uint64_t uploads = 0;
    // The window size in pixels; while either is 0, EndFrame presents nothing.
    int presentWidth = 0;
    int presentHeight = 0;
    // Index of the screen's target in `targets`, or -1 until a screen texture has been made.
    int screenIndex = -1;
    /// Samples per pixel of the scene (1: no multisampling).
    int samples = 1;

    // Reused every frame.
    std::vector<Renderer*> renderers;
    std::vector<DrawItem> items;
    // Shared by mesh uploads and billboards. MeshFor leaves its vertices in it, so the billboard
    // passes clear it before they start, and no mesh may be uploaded between PushQuad and
    // FlushBillboards.
    std::vector<float> scratch;
    std::vector<const ParticleSystem*> particleSystems;
    std::vector<std::size_t> guiOrder;

    // Works after a Load that stopped halfway too: GL ignores the name 0 when deleting, and
    // TTF_Quit runs just if SDL_ttf was started. Fonts must be closed before SDL_ttf shuts down.
    ~Impl() {
        for (Target& target : targets) DeleteTarget(target);
        for (auto& [mesh, gpu] : meshes) DeleteMesh(gpu);
        for (auto& [texture, gpu] : textures) glDeleteTextures(1, &gpu.id);
        for (auto& [label, entry] : texts) glDeleteTextures(1, &entry.id);
        glDeleteTextures(1, &whiteTexture);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteBuffers(1, &spriteVbo);
        glDeleteVertexArrays(1, &billboardVao);
        glDeleteBuffers(1, &billboardVbo);
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        if (ttfStarted) TTF_Quit();
    }

    static void DeleteTarget(Target& target) {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
        glDeleteFramebuffers(1, &target.msFbo);
        glDeleteRenderbuffers(1, &target.msColor);
        glDeleteRenderbuffers(1, &target.msDepth);
        // Back to zero names and sizes, so a second delete does nothing and the target could be
        // allocated afresh.
        target = Target{};
    }
    static void DeleteMesh(GpuMesh& gpu) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }

    bool Load(std::string& error) {
        const auto& dir = options.shaderDir;
        struct Entry {
            GlProgram* program;
            const char* vertex;
            const char* fragment;
        };
        const Entry entries[] = {
            {&meshProgram, "mesh.vert", "mesh.frag"},
            {&billboardProgram, "billboard.vert", "billboard.frag"},
            {&spriteProgram, "sprite.vert", "sprite.frag"},
            {&fadeProgram, "fullscreen.vert", "fade.frag"},
            {&fadeMaskProgram, "fullscreen.vert", "fade_mask.frag"},
            {&copyProgram, "fullscreen.vert", "copy.frag"},
        };
        // Stops at the first program that fails, with its message in `error`.
        for (const Entry& entry : entries)
            if (!entry.program->Load(dir / entry.vertex, dir / entry.fragment, error)) return false;

        // Counted by SDL_ttf: every back end starts and stops it once.
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
            return false;
        }
        // Set before the font is tried, so that the failure just below still leads to TTF_Quit in
        // the destructor.
        ttfStarted = true;
        // Opens one size now so that a missing or unreadable font file fails at start, not later
        // as labels that do not appear. The font stays cached for labels of 32 pixels.
        if (!Font(32)) {
            error = options.fontFile.string() + ": cannot open the font: " + TTF_GetError();
            return false;
        }

        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        // Room for one quad, 4 vertices of 6 floats or 96 bytes. DrawQuad writes over it for each
        // quad, so the storage is made once.
        glBufferData(GL_ARRAY_BUFFER, sizeof(float) * kSpriteStride * 4, nullptr, GL_DYNAMIC_DRAW);
        // Three attributes of two floats, at byte offsets 0, 8 and 16 within a vertex of 24 bytes.
        for (int i = 0; i < 3; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, sizeof(float) * kSpriteStride,
                                  reinterpret_cast<void*>(sizeof(float) * 2 * i));
        }
        glGenVertexArrays(1, &billboardVao);
        glGenBuffers(1, &billboardVbo);
        glBindVertexArray(billboardVao);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
        const GLsizei stride = sizeof(float) * kBillboardStride;
        // Position at byte 0, uv at 12 and colour at 20, in vertices of 36 bytes. The buffer has
        // no storage yet; the vertex array remembers the buffer's name, so storage given later is
        // found.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(sizeof(float) * 3));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(sizeof(float) * 5));
        glBindVertexArray(0);

        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // A driver limit of 8 gives 4 samples and a limit of 2 gives 2. With 1, BindMultisampled
        // draws straight into the target.
        samples = std::clamp(maxSamples, 1, kSceneSamples);

        // One white pixel, bound wherever a draw has no texture of its own so that the sampler
        // still has a complete texture to read.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return true;
    }

    TTF_Font* Font(int pixelSize) {
        // Clamped before the lookup, so sizes 1 to 4 share one font and so do those from 512 up.
        pixelSize = std::clamp(pixelSize, 4, 512);
        if (auto found = fonts.find(pixelSize); found != fonts.end()) return found->second;
        TTF_Font* font = TTF_OpenFont(options.fontFile.c_str(), pixelSize);
        // A failed open is not remembered, so the next request for that size tries the file again.
        if (font) fonts.emplace(pixelSize, font);
        return font;
    }

    // ---- Render targets ----

    void AllocateTarget(Target& target, int width, int height) {
        // A side of 0 would leave the framebuffer incomplete; such a target becomes one pixel wide
        // or high instead.
        width = std::max(width, 1);
        height = std::max(height, 1);
        // The names are made once and kept over a resize, which just replaces the storage behind
        // them. Anything that looks the target up by its handle goes on working.
        if (!target.fbo) {
            glGenFramebuffers(1, &target.fbo);
            glGenTextures(1, &target.color);
            glGenRenderbuffers(1, &target.depth);
        }
        glBindTexture(GL_TEXTURE_2D, target.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // GL's default minifying filter expects mipmaps, which are not made here; without this the
        // texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color,
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depth);
        // Fresh storage has undefined contents, so it starts as opaque black.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        target.width = width;
        target.height = height;
    }

    // Handles count from 1 so that 0 can mean no target: handle 1 is targets[0]. The pointer holds
    // until CreateRenderTexture next grows the vector, so it should not be kept across calls.
    Target* TargetOf(const RenderTexture& texture) {
        const std::uintptr_t handle = texture.nativeHandle;
        if (handle == 0 || handle > targets.size()) return nullptr;
        return &targets[handle - 1];
    }

    /// Binds the multisampled buffers of `target` (made or resized first); false when the
    /// driver has none, and then `target` itself is bound.
    bool BindMultisampled(Target& target) {
        // The result tells DrawScene whether a Resolve must follow; when drawing went straight to
        // the target there is nothing to resolve.
        if (samples <= 1) {
            Bind(target);
            return false;
        }
        if (!target.msFbo) {
            glGenFramebuffers(1, &target.msFbo);
            glGenRenderbuffers(1, &target.msColor);
            glGenRenderbuffers(1, &target.msDepth);
        }
        // New storage is made when the target's size has changed since the last time. Both buffers
        // get the same sample count, which a complete framebuffer requires.
        if (target.msWidth != target.width || target.msHeight != target.height) {
            glBindRenderbuffer(GL_RENDERBUFFER, target.msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, target.width,
                                             target.height);
            glBindRenderbuffer(GL_RENDERBUFFER, target.msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8,
                                             target.width, target.height);
            glBindFramebuffer(GL_FRAMEBUFFER, target.msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      target.msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      target.msDepth);
            target.msWidth = target.width;
            target.msHeight = target.height;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.msFbo);
        glViewport(0, 0, target.width, target.height);
        return true;
    }

    // Averages the samples down into the target's colour texture. GL wants equal rectangles for a
    // multisampled blit, which BindMultisampled has ensured by matching the sizes. Depth is not
    // carried over.
    void Resolve(const Target& target) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
        glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void Bind(const Target& target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(0, 0, target.width, target.height);
    }

    // ---- Uploads ----

    GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh) {
        // The lookup makes an empty entry for a new mesh, whose vao of 0 fails the test below.
        // Stamping it before the early return keeps an unchanged mesh alive in Sweep.
        GpuMesh& gpu = meshes[mesh.get()];
        gpu.lastFrame = frame;
        // The uploaded copy serves if it exists, its owner is still alive and the mesh has not
        // changed. The owner test catches a new mesh at a dead one's address, which could carry
        // the same revision by chance.
        if (gpu.vao && !gpu.owner.expired() && gpu.revision == mesh->Revision()) return gpu;
        gpu.owner = mesh;
        gpu.revision = mesh->Revision();
        // The layout is set once, since the vertex array remembers the attribute pointers and the
        // index buffer. Later uploads replace the contents of the same buffers.
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
            const GLsizei stride = sizeof(float) * kMeshStride;
            // Floats per attribute in the order position, normal, uv, colour. They begin at floats
            // 0, 3, 6 and 8 and add up to kMeshStride, as the array filled below must.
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
        // A normal list of any other length than the vertices is ignored as a whole and the
        // normals are worked out instead.
        const bool hasNormals = mesh->normals.size() == count;
        if (!hasNormals) {
            computed.assign(count, glm::vec3(0.0f));
            // Takes whole triangles; one or two indices left over at the end add nothing.
            for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                const auto a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
                // A triangle naming a vertex that does not exist is passed over, as its positions
                // cannot be read.
                if (a >= count || b >= count || c >= count) continue;
                // Left unnormalized on purpose of weighting: the cross product's length is twice
                // the triangle's area, so large faces pull a shared vertex's normal more than
                // small ones.
                const glm::vec3 n = glm::cross(mesh->positions[b] - mesh->positions[a],
                                               mesh->positions[c] - mesh->positions[a]);
                computed[a] += n;
                computed[b] += n;
                computed[c] += n;
            }
        }
        scratch.resize(count * kMeshStride);
        for (std::size_t i = 0; i < count; ++i) {
            float* v = &scratch[i * kMeshStride];
            const glm::vec3& p = mesh->positions[i];
            glm::vec3 n = hasNormals ? mesh->normals[i] : computed[i];
            // A vertex in no triangle, or with faces that cancel out, has a zero normal. It stays
            // zero, since normalizing it would give NaN.
            if (glm::dot(n, n) > 0.0f) n = glm::normalize(n);
            // Short uv and colour lists are filled up per vertex, with uv (0, 0) and white, so a
            // mesh may leave them out.
            const glm::vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0.0f);
            const glm::vec4 c = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f);
            const float values[kMeshStride] = {p.x,  p.y,  p.z, n.x, n.y, n.z,
                                               uv.x, uv.y, c.r, c.g, c.b, c.a};
            std::copy(values, values + kMeshStride, v);
        }
        // The vertex array comes first because the index buffer binding belongs to it; the index
        // upload below goes to whichever buffer the bound array holds.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
                     scratch.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        gpu.count = static_cast<GLsizei>(mesh->indices.size());
        ++uploads;
        return gpu;
    }

    /// The GL texture of any engine texture, uploading a Texture2D when it changed; 0 when it
    /// cannot be sampled.
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture) {
        if (!texture) return 0;
        // A render texture needs no upload: its picture is already the colour texture of its
        // target. It gets no cache entry, so Sweep does not touch it.
        if (const auto* picture = dynamic_cast<const RenderTexture*>(texture.get())) {
            const Target* target = TargetOf(*picture);
            return target ? target->color : 0;
        }
        const auto* image = dynamic_cast<const Texture2D*>(texture.get());
        // Refused before the cache lookup, so an empty or unknown kind of texture leaves no entry
        // behind.
        if (!image || image->Width() <= 0 || image->Height() <= 0) return 0;
        GpuTexture& gpu = textures[texture.get()];
        gpu.lastFrame = frame;
        // Same test as for meshes: made, owner alive, revision unchanged. Pixels, filter and wrap
        // are looked at again when one of these fails.
        if (gpu.id && !gpu.owner.expired() && gpu.revision == texture->Revision()) return gpu.id;
        gpu.owner = texture;
        gpu.revision = texture->Revision();
        // A changed texture keeps its GL name and gets new contents, possibly of another size.
        if (!gpu.id) glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        // Pixel rows are tightly packed, so both settings are stated here and do not depend on
        // what an earlier upload left.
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
        ++uploads;
        return gpu.id;
    }

    /// The label's text as a white texture (alpha is the glyphs), made again only when the
    /// text, its size, its wrap width or its alignment changed.
    TextEntry* TextFor(const TextLabel& label, int pixelSize, int wrap) {
        // Keyed by the label's address; comparing the reference with the label itself shows
        // whether the entry belongs to an earlier label that lived there.
        TextEntry& entry = texts[&label];
        entry.lastFrame = frame;
        if (entry.id && entry.label.Get() == &label && entry.text == label.text &&
            entry.pixelSize == pixelSize && entry.wrap == wrap &&
            entry.alignment == label.alignment)
            return &entry;
        entry.label = Ref<TextLabel>(const_cast<TextLabel*>(&label));
        entry.text = label.text;
        entry.pixelSize = pixelSize;
        entry.wrap = wrap;
        entry.alignment = label.alignment;
        // Zero until the new texture is ready. If rendering fails for a label that already had a
        // texture, the next call finds the stored values equal and returns this entry, and
        // DrawText passes over it because of its width.
        entry.width = entry.height = 0;
        TTF_Font* font = Font(pixelSize);
        if (!font) return nullptr;
        // Alignment is a setting of the font, and labels of one pixel size share a font, so it is
        // set again before each rendering.
        TTF_SetFontWrappedAlign(
            font, label.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                  : label.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Color white{255, 255, 255, 255};
        // A wrap width of 0 breaks lines at newlines alone; a negative one is treated as 0, as the
        // unsigned conversion would make it huge.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
            font, label.text.c_str(), white, static_cast<Uint32>(std::max(wrap, 0)));
        if (!rendered) return nullptr;
        // RGBA32 has its bytes in the order R, G, B, A on any byte order, which is what the upload
        // with GL_RGBA and unsigned bytes reads.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return nullptr;
        if (!entry.id) glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Surface rows may be padded, so GL is told the row's full length in pixels: a 30 pixel
        // wide text with a pitch of 128 bytes has rows of 32. Without it the glyphs would come out
        // slanted.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba->pixels);
        // Back to GL's default, meaning rows as long as the picture is wide, for uploads that do
        // not set it.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        entry.width = rgba->w;
        entry.height = rgba->h;
        SDL_FreeSurface(rgba);
        ++uploads;
        return &entry;
    }

    void Sweep() {
        // Looks through the caches on one frame in 120. An entry last used in frame 119 is 1 frame
        // old at 120 and stays, and 121 old at 240 and goes; so an unused entry lasts 121 to 240
        // frames.
        if (frame % kSweepFrames != 0) return;
        for (auto it = meshes.begin(); it != meshes.end();)
            if (it->second.owner.expired() || frame - it->second.lastFrame > kSweepFrames) {
                DeleteMesh(it->second);
                // Erasing returns the next entry, so the loop steps forward itself just when
                // nothing was erased.
                it = meshes.erase(it);
            } else {
                ++it;
            }
        for (auto it = textures.begin(); it != textures.end();)
            if (it->second.owner.expired() || frame - it->second.lastFrame > kSweepFrames) {
                // The GL texture goes before the entry that holds its name.
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        for (auto it = texts.begin(); it != texts.end();)
            if (!it->second.label.IsValid() || frame - it->second.lastFrame > kSweepFrames) {
                glDeleteTextures(1, &it->second.id);
                it = texts.erase(it);
            } else {
                ++it;
            }
    }

    // ---- Scene ----

    void DrawScene(World& world, Camera& camera, Target& target) {
        // From here to Resolve the multisampled framebuffer may be the bound one. Nothing in
        // between may bind another framebuffer, or the rest of the scene would land there.
        const bool multisampled = BindMultisampled(target);
        const glm::vec4& background = camera.backgroundColor;
        glClearColor(background.r, background.g, background.b, background.a);
        // glClear obeys the depth mask; with writes off, the depths of the last scene would stay
        // and hide the new one.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);

        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        // The list serves twice: the meshes are drawn from it in sorted order, and DrawLines goes
        // through it again in its original order.
        RenderBackend::CollectRenderers(world.GetScene(), renderers);
        items.clear();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            Renderer* renderer = renderers[i];
            const Material* material = renderer->sharedMaterial.get();
            const Shader* shader = material ? material->GetShader() : nullptr;
            DrawItem item;
            item.renderer = renderer;
            // Without a shader a renderer counts as opaque and sorts with queue 2000.
            item.queue = shader ? shader->renderQueue : 2000;
            item.order = renderer->sortingOrder;
            item.index = i;
            item.transparent = shader && shader->blend == BlendMode::Transparent;
            items.push_back(item);
        }
        // Opaque before transparent, then queue, then sorting order: a transparent item of queue
        // 1000 still comes after an opaque one of 3000. The index settles ties, as std::sort is
        // not stable and equal items could otherwise change places from frame to frame.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.transparent != b.transparent) return !a.transparent;
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.order != b.order) return a.order < b.order;
            return a.index < b.index;
        });

        meshProgram.Use();
        meshProgram.SetMat4("u_viewProjection", glm::value_ptr(viewProjection));
        meshProgram.SetFloat("u_time", static_cast<float>(world.GetTime().time));
        meshProgram.SetInt("u_mainTex", 0);
        const glm::vec3 eye = camera.GetTransform().Position();
        // Fog and clear colour are the same, so meshes at the fog's far end merge with the
        // background.
        meshProgram.SetVec4("u_fogColor", glm::value_ptr(background));
        meshProgram.SetVec3("u_cameraPosition", glm::value_ptr(eye));
        meshProgram.SetVec2("u_fogRange", kFogStart, kFogEnd);
        glActiveTexture(GL_TEXTURE0);
        bool blending = false;
        for (const DrawItem& item : items) {
            auto* meshRenderer = dynamic_cast<MeshRenderer*>(item.renderer);
            // Other kinds of renderer are left to their own passes, and a mesh without indices
            // would draw nothing. Skipping them before the state change below avoids switching
            // blending for an item that is not drawn.
            if (!meshRenderer || !meshRenderer->mesh || meshRenderer->mesh->indices.empty())
                continue;
            // The flag mirrors the GL state set above, so state is touched when the kind changes.
            // With opaque items first this happens once at most.
            if (item.transparent != blending) {
                blending = item.transparent;
                if (blending) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    // Transparent surfaces are tested against the opaque depth but do not write
                    // their own, so they cannot block blended things behind them that are drawn
                    // later.
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            DrawMesh(*meshRenderer);
        }
        // A quad's winding follows the line's direction and the view, so culling could remove it.
        // The blend and depth settings are stated again because a scene without transparent meshes
        // has not set them.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawLines(camera, viewProjection);
        DrawParticles(world, camera, viewProjection);
        // Depth writes go back on, since a later depth clear would have no effect without them.
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        if (multisampled) Resolve(target);
    }

    void DrawMesh(MeshRenderer& renderer) {
        const glm::mat4 model = renderer.GetTransform().LocalToWorldMatrix();
        const glm::mat3 linear(model);
        const float determinant = glm::determinant(linear);
        // A flattened matrix cannot be inverted for the normals. The test comes before MeshFor, so
        // a mesh seen just at zero scale is not uploaded.
        if (determinant == 0.0f) return;  // scaled to nothing
        GpuMesh& gpu = MeshFor(renderer.mesh);
        const Material* material = renderer.sharedMaterial.get();
        const Shader* shader = material ? material->GetShader() : nullptr;
        // Normals need the inverse transpose to stay at right angles to the surface under uneven
        // scale: a scale of (2, 1, 1) halves their x. Their length changes with it.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        const glm::vec4 color = material ? material->MainColor() : glm::vec4(1.0f);
        GLuint texture = 0;
        if (material) texture = TextureFor(material->MainTexture());
        // A search from position 0 backwards matches at the start or not at all, so this tests for
        // the prefix. "Unlit/Color" is unlit, "Custom/Unlit/Color" is lit, and so is a mesh
        // without a shader.
        const bool lit = !shader || shader->Name().rfind("Unlit/", 0) != 0;

        meshProgram.SetMat4("u_model", glm::value_ptr(model));
        meshProgram.SetMat3("u_normalMatrix", glm::value_ptr(normalMatrix));
        meshProgram.SetVec4("u_color", glm::value_ptr(color));
        meshProgram.SetFloat("u_discoLevel", material ? material->GetFloat("_DiscoLevel") : 0.0f);
        meshProgram.SetFloat("u_desaturate", material ? material->GetFloat("_Desaturate") : 0.0f);
        meshProgram.SetInt("u_hasTexture", texture != 0);
        meshProgram.SetInt("u_lit", lit);
        // Bound after TextureFor, which may bind a texture itself while uploading.
        glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture);
        // Meshes wind counter-clockwise seen from the front; the camera's mirrored projection
        // keeps that on screen, and a mirroring model matrix turns it around.
        glFrontFace(determinant > 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(gpu.vao);
        // The indices come from the buffer the vertex array remembers, starting at byte 0; their
        // type matches the 32-bit indices MeshFor uploads.
        glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
    }

    void PushBillboardVertex(const glm::vec3& p, glm::vec2 uv, const glm::vec4& c) {
        const float values[kBillboardStride] = {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        scratch.insert(scratch.end(), values, values + kBillboardStride);
    }

    // Corners go around the quad, a to b to c to d. The uv runs 0..1 over both sides, and a colour
    // per end lets a line fade along its length.
    void PushQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                  const glm::vec4& colorAB, const glm::vec4& colorCD) {
        // a-b at one end, c-d at the other; two triangles.
        PushBillboardVertex(a, {0, 0}, colorAB);
        // Six vertices make triangles a-b-c and a-c-d. The quads are drawn unindexed, so a and c
        // are stored twice: 54 floats or 216 bytes a quad.
        PushBillboardVertex(b, {1, 0}, colorAB);
        PushBillboardVertex(c, {1, 1}, colorCD);
        PushBillboardVertex(a, {0, 0}, colorAB);
        PushBillboardVertex(c, {1, 1}, colorCD);
        PushBillboardVertex(d, {0, 1}, colorCD);
    }

    // Draws and empties what PushQuad has gathered. Lines and particles need separate flushes
    // because u_round holds for the whole draw call.
    void FlushBillboards(const glm::mat4& viewProjection, bool round) {
        if (scratch.empty()) return;
        billboardProgram.Use();
        billboardProgram.SetMat4("u_viewProjection", glm::value_ptr(viewProjection));
        billboardProgram.SetInt("u_round", round);
        glBindVertexArray(billboardVao);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
        const std::size_t bytes = scratch.size() * sizeof(float);
        // The storage grows to twice what is needed, so a slowly growing number of quads does not
        // force new storage each frame: 1000 quads take 216000 bytes and reserve 432000.
        if (bytes > billboardCapacity) {
            billboardCapacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), scratch.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch.size() / kBillboardStride));
        scratch.clear();
    }

    void DrawLines(Camera& camera, const glm::mat4& viewProjection) {
        // Drops the vertices MeshFor may have left here, which would otherwise be drawn as quads
        // with the wrong layout.
        scratch.clear();
        const glm::vec3 eye = camera.GetTransform().Position();
        for (Renderer* renderer : renderers) {
            const auto* line = dynamic_cast<const LineRenderer*>(renderer);
            // Fewer than two points make no segment, and one point would make the divisor n - 1
            // below zero.
            if (!line || line->PositionCount() < 2) continue;
            const glm::mat4 toWorld =
                line->useWorldSpace ? glm::mat4(1.0f) : line->GetTransform().LocalToWorldMatrix();
            const glm::vec4 tint =
                line->sharedMaterial ? line->sharedMaterial->MainColor() : glm::vec4(1.0f);
            const auto points = line->Positions();
            const std::size_t n = points.size();
            // Four points give 3 segments, or 4 when the line is a loop, whose last segment leads
            // back to the first point through the modulo below.
            const std::size_t segments = line->loop ? n : n - 1;
            for (std::size_t i = 0; i < segments; ++i) {
                const glm::vec3 a = glm::vec3(toWorld * glm::vec4(points[i], 1.0f));
                const glm::vec3 b = glm::vec3(toWorld * glm::vec4(points[(i + 1) % n], 1.0f));
                // Both ends' place on the line from 0 to 1, counted in points and not in length:
                // with five points, segment 1 runs from 0.25 to 0.5. The closing segment of a loop
                // would go past 1 and is held there, so it keeps the end width and colour.
                const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
                const float tb = std::min(1.0f, static_cast<float>(i + 1) / (n - 1));
                // Perpendicular to the segment and to the line from its middle to the eye, so the
                // strip shows its flat side. A segment of no length, or one seen end-on, gives
                // almost zero and is skipped, because it cannot be normalized.
                glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
                if (glm::dot(side, side) < 1e-12f) continue;
                // Half a unit long, so adding and subtracting it times the width makes the strip
                // exactly that wide.
                side = glm::normalize(side) * 0.5f;
                const float wa = glm::mix(line->startWidth, line->endWidth, ta);
                const float wb = glm::mix(line->startWidth, line->endWidth, tb);
                const glm::vec4 ca = glm::mix(line->startColor, line->endColor, ta) * tint;
                const glm::vec4 cb = glm::mix(line->startColor, line->endColor, tb) * tint;
                PushQuad(a - side * wa, a + side * wa, b + side * wb, b - side * wb, ca, cb);
            }
        }
        // Flushed without rounding, before the particles gather their own quads in the same
        // buffer.
        FlushBillboards(viewProjection, false);
    }

    void DrawParticles(World& world, Camera& camera, const glm::mat4& viewProjection) {
        particleSystems.clear();
        for (const SceneObject* root : world.GetScene().RootObjects())
            CollectParticles(*root, particleSystems);
        if (particleSystems.empty()) return;
        // The camera's axes at half length: a quad built on them faces the camera and, scaled by
        // the size, is that many world units wide and high.
        const glm::vec3 right = camera.GetTransform().Right() * 0.5f;
        const glm::vec3 up = camera.GetTransform().Up() * 0.5f;
        scratch.clear();
        for (const ParticleSystem* system : particleSystems) {
            // Local particles follow their object's transform, others already have world
            // positions. The matrix moves just the centre, so an object's scale does not change
            // the size of its particles.
            const bool local = system->main.simulationSpace == ParticleSpace::Local;
            const glm::mat4 toWorld =
                local ? system->GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
            for (const Particle& particle : system->LiveParticles()) {
                const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
                const glm::vec3 r = right * particle.size;
                const glm::vec3 u = up * particle.size;
                PushQuad(centre - r - u, centre + r - u, centre + r + u, centre - r + u,
                         particle.color, particle.color);
            }
        }
        // Flushed as round, which tells the billboard program to treat these quads differently
        // from the strips of lines.
        FlushBillboards(viewProjection, true);
    }

    // ---- User interface ----

    /// A rectangle of screen pixels with a picture part (uv0 bottom-left, uv1 top-right).
    void DrawQuad(const Rect& rect, glm::vec2 uv0, glm::vec2 uv1, GLuint texture,
                  const glm::vec4& color, int fillMethod = 0, int fillOrigin = 0,
                  float fillAmount = 1.0f) {
        const float x0 = rect.x, y0 = rect.y, x1 = rect.XMax(), y1 = rect.YMax();
        // Triangle strip order: bottom left, bottom right, top left, top right. The last pair of
        // each row runs 0..1 over the rectangle whatever the uv, so a partial fill is measured on
        // the element and not on the texture.
        const float vertices[4 * kSpriteStride] = {
            x0, y0, uv0.x, uv0.y, 0, 0,  //
            x1, y0, uv1.x, uv0.y, 1, 0,  //
            x0, y1, uv0.x, uv1.y, 0, 1,  //
            x1, y1, uv1.x, uv1.y, 1, 1,
        };
        spriteProgram.SetVec4("u_color", glm::value_ptr(color));
        spriteProgram.SetInt("u_hasTexture", texture != 0);
        spriteProgram.SetInt("u_fillMethod", fillMethod);
        spriteProgram.SetInt("u_fillOrigin", fillOrigin);
        spriteProgram.SetFloat("u_fillAmount", fillAmount);
        // With no texture the white pixel is bound and u_hasTexture is 0, so the quad is a plain
        // rectangle of the given colour.
        glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        // Relies on BeginSprites having bound the sprite program and vertex array. The quad is
        // drawn before the next one overwrites the buffer, so the elements appear in call order.
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    void BeginSprites(const Target& target) {
        Bind(target);
        // Interface elements cover each other by draw order alone, so depth plays no part.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Colour blends over; alpha accumulates so the picture stays opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        spriteProgram.Use();
        // Element rectangles are in pixels of the target; the vertex shader needs its size to
        // place them.
        spriteProgram.SetVec2("u_screenSize", static_cast<float>(target.width),
                              static_cast<float>(target.height));
        spriteProgram.SetInt("u_mainTex", 0);
        glActiveTexture(GL_TEXTURE0);
        // Left bound for the DrawQuad calls that follow; DrawCanvases and DrawGui unbind it when
        // they are done.
        glBindVertexArray(spriteVao);
    }

    void DrawImage(const Image& image) {
        const RectTransform* rectTransform = image.GetRectTransform();
        if (!rectTransform) return;
        Rect rect = rectTransform->ScreenRect();
        glm::vec4 color = image.DrawColor();
        if (image.material) color *= image.material->MainColor();
        // An element with no area or fully transparent is dropped before its texture is looked up.
        // Sizes above zero also keep the aspect divisions below valid.
        if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
        glm::vec2 uv0(0.0f), uv1(1.0f);
        // An image without a sprite keeps texture 0 and becomes a rectangle filled with its
        // colour.
        GLuint texture = 0;
        const auto& sprite = image.ActiveSprite();
        if (sprite && sprite->texture) {
            texture = TextureFor(sprite->texture);
            const glm::vec2 size(static_cast<float>(sprite->texture->Width()),
                                 static_cast<float>(sprite->texture->Height()));
            // Turns the sprite's pixel rectangle into a part of its texture: pixels 64 to 128 of a
            // 256 wide sheet become 0.25 to 0.5.
            uv0 = sprite->rect.Min() / size;
            uv1 = sprite->rect.Max() / size;
            if (image.preserveAspect && sprite->rect.width > 0.0f && sprite->rect.height > 0.0f) {
                const float aspect = sprite->rect.width / sprite->rect.height;
                // Fits the sprite inside the rectangle and centres it. A square sprite in 300x100
                // is too wide a place, so the width becomes 100 and x moves by 100; in 100x300 the
                // height is cut and y moves instead.
                if (rect.width / rect.height > aspect) {
                    const float width = rect.height * aspect;
                    rect.x += (rect.width - width) * 0.5f;
                    rect.width = width;
                } else {
                    const float height = rect.width / aspect;
                    rect.y += (rect.height - height) * 0.5f;
                    rect.height = height;
                }
            }
        }
        // The fill amount is held to 0..1 here, whatever the game sets. The shrunken rectangle is
        // passed, so a fill is measured on the visible picture.
        DrawQuad(rect, uv0, uv1, texture, color, FillMethodCode(image), image.fillOrigin,
                 std::clamp(image.fillAmount, 0.0f, 1.0f));
    }

    void DrawText(const TextLabel& label) {
        // Empty text would still cost a cache entry and a rendering that yields nothing.
        if (label.text.empty()) return;
        const RectTransform* rectTransform = label.GetRectTransform();
        if (!rectTransform) return;
        const Rect rect = rectTransform->ScreenRect();
        const glm::vec4 color = label.DrawColor();
        if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
        const Canvas* canvas = rectTransform->GetCanvas();
        const float canvasScale = canvas ? canvas->ScaleFactor() : 1.0f;
        // The sign is dropped, so a mirrored element still shows readable text. A scale of zero on
        // either axis leaves nothing to draw and would break the division below.
        const glm::vec2 scale = glm::abs(rectTransform->ToCanvas().scale);
        if (scale.x <= 0.0f || scale.y <= 0.0f) return;
        // Drawn at the label's own size and scaled with its element, so a scale tween does
        // not make the text again every frame.
        const int pixelSize = static_cast<int>(std::lround(label.fontSize * canvasScale));
        // The wrap width is measured before scaling: a rectangle 200 pixels wide at scale 0.5
        // wraps at 400, and the result is drawn at half size to fit 200 again. While a scale tween
        // changes both together, the quotient stays the same apart from rounding.
        const int wrap = static_cast<int>(std::lround(rect.width / scale.x));
        const TextEntry* entry = TextFor(label, pixelSize, wrap);
        // No entry means the text could not be rendered now; a width of 0 marks an entry whose
        // last rendering failed.
        if (!entry || entry->width <= 0) return;
        const float width = entry->width * scale.x;
        const float height = entry->height * scale.y;
        // Centred unless the alignment says otherwise. The same alignment was given to the font
        // for lines within the texture; this one places the texture as a block. Vertically the
        // block is always centred.
        float x = rect.x + (rect.width - width) * 0.5f;
        if (label.alignment == TextAlignment::Left) x = rect.x;
        if (label.alignment == TextAlignment::Right) x = rect.XMax() - width;
        const float y = rect.y + (rect.height - height) * 0.5f;
        // Whole pixels keep the glyphs sharp; the texture's rows run top-down.
        const Rect place{std::floor(x), std::floor(y), width, height};
        // The uv is turned upside down, 1 at the bottom and 0 at the top, because the surface's
        // first row is the top one while DrawQuad starts at the bottom.
        DrawQuad(place, {0.0f, 1.0f}, {1.0f, 0.0f}, entry->id, color);
    }

    void DrawCanvases(World& world, CanvasRenderMode mode, Target& target) {
        const auto graphics = world.Ui().CollectGraphics(world.GetScene(), mode);
        // Returns before any GL state is touched when the mode has nothing to show.
        if (graphics.empty()) return;
        BeginSprites(target);
        for (Graphic* graphic : graphics) {
            // The list's order is the drawing order, so later graphics cover earlier ones. A
            // graphic of another type is passed over.
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                DrawImage(*image);
            else if (const auto* label = dynamic_cast<const TextLabel*>(graphic))
                DrawText(*label);
        }
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    void DrawGui(std::span<const GuiCommand> commands, Target& target) {
        if (commands.empty()) return;
        // Sorts positions instead of the commands, which are a read-only view. The vector keeps
        // its memory from frame to frame.
        guiOrder.resize(commands.size());
        for (std::size_t i = 0; i < commands.size(); ++i) guiOrder[i] = i;
        // Lower depths are on top: draw the highest first; equal depths in call order.
        std::sort(guiOrder.begin(), guiOrder.end(), [&](std::size_t a, std::size_t b) {
            if (commands[a].depth != commands[b].depth)
                return commands[a].depth > commands[b].depth;
            return a < b;
        });
        // After sorting, one setup serves both pictures of every command.
        BeginSprites(target);
        for (const std::size_t index : guiOrder) {
            const GuiCommand& command = commands[index];
            // A background that cannot be sampled is left out. Handing 0 to DrawQuad would paint a
            // plain coloured rectangle instead.
            if (command.background)
                if (const GLuint id = TextureFor(command.background))
                    DrawQuad(command.rect, {0, 0}, {1, 1}, id, command.color);
            // Drawn after the background of the same command, so it lies on top. The size test
            // keeps the proportion below from dividing by zero.
            if (command.content && command.content->Width() > 0 && command.content->Height() > 0)
                if (const GLuint id = TextureFor(command.content)) {
                    // The content keeps its proportions, centred in the rectangle.
                    Rect place = command.rect;
                    const float aspect = static_cast<float>(command.content->Width()) /
                                         static_cast<float>(command.content->Height());
                    // A 200x100 picture has the proportion 2. In a 300x100 rectangle it becomes
                    // 200 wide and moves right by 50; in 100x100 it becomes 50 high and moves up
                    // by 25.
                    if (place.height > 0.0f && place.width / place.height > aspect) {
                        const float width = place.height * aspect;
                        place.x += (place.width - width) * 0.5f;
                        place.width = width;
                    } else if (aspect > 0.0f) {
                        const float height = place.width / aspect;
                        place.y += (place.height - height) * 0.5f;
                        place.height = height;
                    }
                    DrawQuad(place, {0, 0}, {1, 1}, id, command.color);
                }
        }
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    // ---- Post passes ----

    void Copy(const Target& source, const Target& destination) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.fbo);
        // Equal sizes copy pixel by pixel with nearest; different ones are stretched with linear
        // filtering, without keeping the proportions.
        const bool same = source.width == destination.width && source.height == destination.height;
        glBlitFramebuffer(0, 0, source.width, source.height, 0, 0, destination.width,
                          destination.height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void DrawThrough(const Target& source, const Target& destination, const Material& material) {
        Bind(destination);
        // The triangle has to replace the whole picture, so the scene's depth, blend and culling
        // settings must not affect it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source.color);
        const Shader* shader = material.GetShader();
        // An absent shader gives an empty name and so leads to the copy in the last branch.
        const std::string_view name = shader ? std::string_view(shader->Name()) : "";
        if (name == kFadeShader) {
            fadeProgram.Use();
            fadeProgram.SetInt("u_mainTex", 0);
            const glm::vec4 color = material.GetColor("_Color");
            fadeProgram.SetVec4("u_color", glm::value_ptr(color));
            fadeProgram.SetFloat("u_opacity", material.GetFloat("_opacity"));
        } else if (name == kFadeMaskShader) {
            fadeMaskProgram.Use();
            fadeMaskProgram.SetInt("u_mainTex", 0);
            fadeMaskProgram.SetInt("u_maskTex", 1);
            const GLuint mask = TextureFor(material.GetTexture("_MaskTex"));
            glActiveTexture(GL_TEXTURE1);
            // Unit 1 gets the white pixel when there is no mask, and u_hasMask tells the program
            // not to go by it. Unit 0 is selected again afterwards, as the rest of the code binds
            // there.
            glBindTexture(GL_TEXTURE_2D, mask ? mask : whiteTexture);
            glActiveTexture(GL_TEXTURE0);
            fadeMaskProgram.SetInt("u_hasMask", mask != 0);
            const glm::vec4 color = material.GetColor("_MaskColor");
            fadeMaskProgram.SetVec4("u_maskColor", glm::value_ptr(color));
            fadeMaskProgram.SetFloat("u_maskValue", material.GetFloat("_MaskValue"));
        } else {
            copyProgram.Use();
            copyProgram.SetInt("u_mainTex", 0);
            // White leaves the picture unchanged, so a material without "_Color" makes a plain
            // copy.
            const glm::vec4 color =
                material.HasProperty("_Color") ? material.GetColor("_Color") : glm::vec4(1.0f);
            copyProgram.SetVec4("u_color", glm::value_ptr(color));
        }
        glBindVertexArray(emptyVao);
        // Three vertices without any attributes; the vertex shader places them by their number so
        // that one triangle covers the screen.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
};

SdlRenderBackend::SdlRenderBackend() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr can destroy Impl just where its full definition is known.
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(const RenderBackendOptions& options,
                                                           std::string& error) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    backend->impl_->options = options;
    // On failure the backend is destroyed on return, and Impl's destructor frees whatever Load had
    // made up to then. The options must be in place first, as Load reads its paths from them.
    if (!backend->impl_->Load(error)) return nullptr;
    return backend;
}

void SdlRenderBackend::SetPresentSize(int width, int height) {
    impl_->presentWidth = width;
    impl_->presentHeight = height;
}

std::uint64_t SdlRenderBackend::UploadCount() const {
    return impl_->uploads;
}

std::shared_ptr<RenderTexture> SdlRenderBackend::CreateRenderTexture(int width, int height,
                                                                     bool isScreen) {
    auto texture = RenderBackend::CreateRenderTexture(width, height, isScreen);
    // Appending may move the other targets in memory, which is why textures hold a handle and not
    // a pointer.
    impl_->targets.emplace_back();
    impl_->AllocateTarget(impl_->targets.back(), width, height);
    // The count after appending is the new index plus one, the form TargetOf expects: the first
    // texture gets handle 1.
    texture->nativeHandle = impl_->targets.size();
    // A later screen texture takes over the role from an earlier one.
    if (isScreen) impl_->screenIndex = static_cast<int>(impl_->targets.size()) - 1;
    return texture;
}

// Expects the texture to have its new size already. The old picture is lost and the target comes
// out black; a texture without a target is left alone.
void SdlRenderBackend::ResizeRenderTexture(RenderTexture& texture) {
    if (Impl::Target* target = impl_->TargetOf(texture))
        impl_->AllocateTarget(*target, texture.Width(), texture.Height());
}

void SdlRenderBackend::BeginFrame(World& world, int /*width*/, int /*height*/) {
    // Advanced before any drawing, so what this frame uses is stamped with the new number and
    // counts as fresh in Sweep.
    ++impl_->frame;
    // Without a camera nothing draws the screen before the overlays: start it black, not with
    // the previous frame.
    if (!world.GetScene().MainCamera() && impl_->screenIndex >= 0) {
        impl_->Bind(impl_->targets[static_cast<std::size_t>(impl_->screenIndex)]);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void SdlRenderBackend::DrawScene(World& world, Camera& camera, RenderTexture& target) {
    // A texture that has no target here is ignored without an error, as in the other drawing calls
    // below.
    if (Impl::Target* gpu = impl_->TargetOf(target)) impl_->DrawScene(world, camera, *gpu);
}

void SdlRenderBackend::DrawCanvases(World& world, Camera* camera, CanvasRenderMode mode,
                                    RenderTexture& target) {
    (void)camera;  // both kinds of canvas cover the screen alike
    if (Impl::Target* gpu = impl_->TargetOf(target)) impl_->DrawCanvases(world, mode, *gpu);
}

void SdlRenderBackend::CopyImage(const RenderTexture& source, RenderTexture& destination) {
    const Impl::Target* from = impl_->TargetOf(source);
    const Impl::Target* to = impl_->TargetOf(destination);
    // Both ends must have targets; otherwise the destination keeps what it had.
    if (from && to) impl_->Copy(*from, *to);
}

void SdlRenderBackend::DrawImage(const RenderTexture& source, RenderTexture& destination,
                                 const Material& material) {
    const Impl::Target* from = impl_->TargetOf(source);
    const Impl::Target* to = impl_->TargetOf(destination);
    if (from && to) impl_->DrawThrough(*from, *to, material);
}

void SdlRenderBackend::DrawImmediateGui(World& /*world*/, std::span<const GuiCommand> commands,
                                        RenderTexture& screen) {
    if (Impl::Target* gpu = impl_->TargetOf(screen)) impl_->DrawGui(commands, *gpu);
}

void SdlRenderBackend::EndFrame(World& /*world*/) {
    // Skipped until a window size and a screen exist, so the backend can also run without
    // presenting and be read with ReadScreen.
    if (impl_->presentWidth > 0 && impl_->presentHeight > 0 && impl_->screenIndex >= 0) {
        const Impl::Target& screen = impl_->targets[impl_->screenIndex];
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The screen is stretched to the window with linear filtering; when the proportions
        // differ, the picture is distorted and not letterboxed.
        glBlitFramebuffer(0, 0, screen.width, screen.height, 0, 0, impl_->presentWidth,
                          impl_->presentHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Runs after the last draw, when no reference into the caches is in use any more.
    impl_->Sweep();
}

std::vector<std::uint8_t> SdlRenderBackend::ReadScreen(int& width, int& height) const {
    // Without a screen the caller gets an empty vector and a size of 0x0.
    width = height = 0;
    if (impl_->screenIndex < 0) return {};
    const Impl::Target& screen = impl_->targets[impl_->screenIndex];
    width = screen.width;
    height = screen.height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.fbo);
    // Rows are packed without padding, as the size of the buffer assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first, so the rows are turned around: with a height of 3, output
    // row 0 comes from row 2 and row 1 stays in place.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &topDown[static_cast<std::size_t>(y) * row]);
    return topDown;
}

glm::vec4 SdlRenderBackend::ReadScreenPixel(int x, int y) const {
    if (impl_->screenIndex < 0) return glm::vec4(0.0f);
    const Impl::Target& screen = impl_->targets[impl_->screenIndex];
    // Positions outside the screen read the nearest edge pixel: on a 640 wide screen, x = 700
    // reads column 639.
    x = std::clamp(x, 0, screen.width - 1);
    y = std::clamp(y, 0, screen.height - 1);
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Here y counts from the bottom as GL does, unlike the rows ReadScreen returns, where row 0 is
    // the top.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Bytes become 0..1, so 255 gives 1.0 and 51 gives 0.2.
    return glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

}  // namespace platform::sdl
