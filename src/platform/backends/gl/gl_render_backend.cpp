/*
 * Drives one frame on the GPU by handing each step to the part that does it: targets own the
 * pictures, two caches hold uploaded meshes, textures and text, and three passes draw with them. A
 * `RenderTexture` is first looked up as a GL picture, and a drawing step whose picture is not
 * found does nothing. The parts share one frame number and one set of draw statistics, both
 * renewed in `BeginFrame`, so it must run before the draw calls. `EndFrame` then shows the screen
 * picture and now and then empties the caches.
 */
#include "platform/backends/gl/gl_render_backend.h"

#include "platform/backends/gl/canvas_pass.h"
#include "platform/backends/gl/gl_render_targets.h"
#include "platform/backends/gl/gpu_resource_cache.h"
#include "platform/backends/gl/post_pass.h"
#include "platform/backends/gl/scene_pass.h"
#include "platform/backends/gl/text_texture_cache.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"

namespace platform::gl {
namespace {

// The caches drop what was not drawn for this many frames, looking every this many frames.
constexpr std::uint64_t kSweepFrames = 120;

}  // namespace

// The pictures and the caches come first: the passes draw with them.
struct GlRenderBackend::Impl {
    // Members are destroyed in reverse order, so the passes go before the caches they refer to,
    // and `resources` goes before the targets it holds by reference.
    GlRenderTargets targets;
    GpuResourceCache resources{targets};
    TextTextureCache texts;
    // All three passes write here through a reference; `BeginFrame` zeroes it by assignment, which
    // keeps those references good.
    DrawStats stats;
    ScenePass scene{resources, stats};
    CanvasPass canvas{resources, texts, stats};
    PostPass post{resources, stats};

    explicit Impl(std::unique_ptr<TextRasterizer> rasterizer) : texts(std::move(rasterizer)) {}

    // Raised before its first use, so the first frame is 1 and the first sweep comes at frame 120.
    std::uint64_t frame = 0;
    int presentWidth = 0;
    int presentHeight = 0;
    // Counts at the last reservation, not the highest ever seen: each reservation overwrites both.
    std::size_t labelsReserved = 0;
    std::size_t imagesReserved = 0;

    // Room in the caches for every label and image there is, drawn or hidden, so that those
    // first shown in play (a result card) allocate nothing of the program's. Labels and images
    // are made while the game and its levels are built, so this runs at a frame of the build.
    void ReserveForInterface(int width, int height) {
        const std::size_t labels = TextLabel::LiveCount();
        const std::size_t images = Image::LiveCount();
        // Growth of either count reserves for both. With 40 labels and 10 images reserved, 38 and
        // 12 live ones go on and store 38 and 12, so a 39th label reserves again.
        if (labels <= labelsReserved && images <= imagesReserved) return;
        texts.Reserve(labels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        resources.ReserveTextures(images);
        labelsReserved = labels;
        imagesReserved = images;
    }

    // Stops at the first part that fails, with its reason in `error`, and leaves the later ones
    // unloaded. `resources.Start` reports no failure, so it can come last.
    bool Load(const RenderBackendOptions& options, std::string& error) {
        const ShaderSources& shaders = options.shaders;
        if (!scene.Load(shaders, options.sceneSamples, error) || !canvas.Load(shaders, error) ||
            !post.Load(shaders, error))
            return false;
        if (!texts.Start(options.fontFile, error)) return false;
        resources.Start();
        return true;
    }
};

GlRenderBackend::GlRenderBackend(std::unique_ptr<TextRasterizer> rasterizer)
    : impl_(std::make_unique<Impl>(std::move(rasterizer))) {
    SetLooksSeen(true);
}
// Defaulted here because deleting `impl_` needs the complete `Impl`, which the header only
// declares.
GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const RenderBackendOptions& options,
                                                         std::string& error) {
    // The constructor is private, so `make_unique` cannot reach it. If `Load` fails, the
    // half-loaded back end is destroyed on return, still under the caller's GL context.
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(options.makeTextRasterizer()));
    if (!backend->impl_->Load(options, error)) return nullptr;
    return backend;
}

// Only stored here; the next `EndFrame` uses it.
void GlRenderBackend::SetPresentSize(int width, int height) {
    impl_->presentWidth = width;
    impl_->presentHeight = height;
}

bool GlRenderBackend::DisableMultisampling() {
    const bool was = impl_->scene.Multisampled();
    impl_->scene.DisableMultisampling();
    return was;
}

std::uint64_t GlRenderBackend::UploadCount() const {
    return impl_->resources.Uploads() + impl_->texts.Uploads();
}

std::shared_ptr<RenderTexture> GlRenderBackend::CreateRenderTexture(int width, int height,
                                                                    bool isScreen) {
    auto texture = RenderBackend::CreateRenderTexture(width, height, isScreen);
    // The handle is the sole link from the engine's object to its GL picture; every later lookup
    // goes through it.
    texture->nativeHandle = impl_->targets.Add(width, height, isScreen);
    return texture;
}

// The texture must already carry its new size, as that is what is read here. The handle stays the
// same, but the old content is lost: the picture comes back black.
void GlRenderBackend::ResizeRenderTexture(RenderTexture& texture) {
    if (GlRenderTarget* target = impl_->targets.Find(texture))
        target->Allocate(texture.Width(), texture.Height());
}

void GlRenderBackend::BeginFrame(World& world, int width, int height) {
    impl_->ReserveForInterface(width, height);
    // Both caches must get the same new number before any lookup, since they measure idleness
    // against it.
    ++impl_->frame;
    impl_->stats = {};
    impl_->resources.BeginFrame(impl_->frame);
    impl_->texts.BeginFrame(impl_->frame);
    // Without a camera nothing draws the screen before the overlays: start it black, not with
    // the previous frame.
    if (!world.GetScene().MainCamera()) impl_->targets.ClearScreen();
}

void GlRenderBackend::DrawScene(World& world, Camera& camera, RenderTexture& target) {
    // Passed without const, because drawing multisampled may first have to make or resize the
    // picture's extra buffers.
    if (GlRenderTarget* gpu = impl_->targets.Find(target)) impl_->scene.Draw(world, camera, *gpu);
}

void GlRenderBackend::DrawCanvases(World& world, Camera* camera, CanvasRenderMode mode,
                                   RenderTexture& target) {
    (void)camera;  // both kinds of canvas cover the screen alike
    if (const GlRenderTarget* gpu = impl_->targets.Find(target))
        impl_->canvas.DrawCanvases(world, mode, *gpu);
}

void GlRenderBackend::CopyImage(const RenderTexture& source, RenderTexture& destination) {
    const GlRenderTarget* from = impl_->targets.Find(source);
    const GlRenderTarget* to = impl_->targets.Find(destination);
    // Unless both pictures are found, the destination keeps what it had. `Copy` is static and gets
    // only the two pictures, so it does not reach the draw statistics.
    if (from && to) PostPass::Copy(*from, *to);
}

void GlRenderBackend::DrawImage(const RenderTexture& source, RenderTexture& destination,
                                const Material& material) {
    const GlRenderTarget* from = impl_->targets.Find(source);
    const GlRenderTarget* to = impl_->targets.Find(destination);
    if (from && to) impl_->post.Draw(*from, *to, material);
}

void GlRenderBackend::DrawImmediateGui(World& /*world*/, std::span<const GuiCommand> commands,
                                       RenderTexture& screen) {
    if (const GlRenderTarget* gpu = impl_->targets.Find(screen))
        impl_->canvas.DrawGui(commands, *gpu);
}

void GlRenderBackend::EndFrame(World& /*world*/) {
    if (impl_->presentWidth > 0 && impl_->presentHeight > 0)
        impl_->targets.PresentScreen(impl_->presentWidth, impl_->presentHeight);
    // Sweeps run at frames 120, 240, 360. A mesh last drawn in frame 119 is 1 frame old at the
    // first and 121 at the second, which frees it; one last drawn in frame 120 is exactly 120 old
    // at the second and stays until the third.
    if (impl_->frame % kSweepFrames == 0) {
        impl_->resources.Sweep(kSweepFrames);
        impl_->texts.Sweep(kSweepFrames);
    }
}

// Holds the finished frame's counts until the next `BeginFrame` zeroes them; during a frame it
// gives the counts so far.
DrawStats GlRenderBackend::LastFrameStats() const {
    return impl_->stats;
}

std::vector<std::uint8_t> GlRenderBackend::ReadScreen(int& width, int& height) const {
    return impl_->targets.ReadScreen(width, height);
}

glm::vec4 GlRenderBackend::ReadScreenPixel(int x, int y) const {
    return impl_->targets.ReadScreenPixel(x, y);
}

}  // namespace platform::gl
